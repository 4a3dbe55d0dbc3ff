// The object image: what the object declares and what the host's loader
// makes of it. Each test loads (or refuses) the object in its own process.
#include <gtest/gtest.h>

#include <string>

#include "host/ObjectLoader.h"
#include "host/System.h"
#include "platform/EntryTable.h"
#include "platform/ObjectImage.h"
#include "tests/support/ObjectOnHost.h"

namespace {

using host::System;

// Opens the image through the host's low-level call, with no System involved, so the fields are
// checked as the object declares them. The call hands back its results through four pointers, and
// the assertion ends the test with the loader's message before `image` is followed if opening
// fails.
TEST(ObjectImage, DeclaresVedroluxOfTheCooperativeModelWithItsEightEntries) {
    void* handle = nullptr;
    const ObjectImage* image = nullptr;
    const EntryPair* table = nullptr;
    std::string error;
    ASSERT_TRUE(host::OpenObjectImage(testsupport::BuiltObject("vedrolux").image, &handle, &image,
                                      &table, &error))
        << error;
    // Both strings may be null in an ObjectImage, as the NoName and NoModel rows below show, so
    // each pointer is checked before its text is compared.
    ASSERT_NE(image->objectName, nullptr);
    ASSERT_NE(image->executionModel, nullptr);
    EXPECT_STREQ(image->objectName, "vedrolux");
    EXPECT_STREQ(image->executionModel, "mCOOP");
    EXPECT_EQ(image->entryTablePairs, 8);
    // Closed only after the last read through `image`, which was obtained together with this
    // handle.
    host::CloseObjectImage(handle);
}

TEST(ObjectImage, TheObjectsOwnImageIsLoadedWithTheIdentifierTheSystemGives) {
    // The plan has to be set before Load: its first number is the identifier the loaded object is
    // expected to carry below.
    host::Current().SetObjectIdPlan(host::ObjectIdPlan{0x1A2B3C4D, 0x01010101});
    const rig::ObjectToLoad vedrolux = testsupport::BuiltObject("vedrolux");
    // Starts with text so that a successful load is seen to leave the string alone; an empty start
    // could not tell that from a load that clears it.
    std::string refusal = "untouched";
    EXPECT_TRUE(host::Current().Load("vedrolux", vedrolux.image, &refusal));
    EXPECT_EQ(refusal, "untouched");
    // Fatal on purpose, since the next line takes element 0.
    ASSERT_EQ(host::Current().Objects().size(), 1u);
    const host::LoadedObject& loaded = host::Current().Objects()[0];
    EXPECT_EQ(loaded.name, "vedrolux");
    EXPECT_EQ(loaded.oid, 0x1A2B3C4D);
    EXPECT_EQ(loaded.pairs, 8);
    // Compares addresses, not contents: a lookup by identifier must give the very entry that
    // Objects() holds.
    EXPECT_EQ(host::Current().Object(0x1A2B3C4D), &loaded);
    // One object of a name: a second load of it is refused.
    EXPECT_FALSE(host::Current().Load("vedrolux", vedrolux.image, &refusal));
    EXPECT_EQ(refusal, "object vedrolux is loaded already");
    EXPECT_EQ(host::Current().Objects().size(), 1u);
}

// Asked for under another name, the image is refused by the name it declares.
TEST(ObjectImage, AnImageOfAnotherNameIsRefusedAndNothingIsLoaded) {
    std::string refusal;
    EXPECT_FALSE(host::Current().Load("recorder", testsupport::BuiltObject("vedrolux").image,
                                         &refusal));
    EXPECT_EQ(refusal, "object image: object name \"vedrolux\", but the system loads \"recorder\"");
    EXPECT_FALSE(host::Current().Loaded());
}

TEST(ObjectImage, AMissingImageIsRefusedNamingItsFile) {
    const std::string path = testsupport::BuiltObject("no-such-object").image;
    std::string refusal;
    EXPECT_FALSE(host::Current().Load("no-such-object", path, &refusal));
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    // What follows the colon is left open and printed on failure.
    EXPECT_EQ(refusal.rfind("object image " + path + ": ", 0), 0u) << refusal;
    EXPECT_FALSE(host::Current().Loaded());
}

// One row of the refusal table. `name` becomes the end of the test's name, so it must be unique
// and keep to letters and digits; an empty `refusal` means the image is accepted.
struct RefusedImage {
    const char* name;
    ObjectImage image;
    const char* refusal;
};

class ObjectImageRefused : public ::testing::TestWithParam<RefusedImage> {};

// An image is refused for its name and model before its table is taken,
// for its count of pairs once it is (the table holds 8).
TEST_P(ObjectImageRefused, WithOneLine) {
    const RefusedImage& c = GetParam();
    EXPECT_EQ(host::ImageRefusal("vedrolux", c.image, 8), c.refusal);
}

// Each refused row differs from the accepted one in a single field, so its message can come from
// that field alone. Names and models must match exactly, in case and trailing blanks, and a null
// one is reported as an empty string. The count row declares 9 pairs against a table of 8.
INSTANTIATE_TEST_SUITE_P(
    Images, ObjectImageRefused,
    ::testing::Values(
        RefusedImage{"AnotherName",
                     {"vedroluks", "mCOOP", 8},
                     "object image: object name \"vedroluks\", but the system loads \"vedrolux\""},
        RefusedImage{"NameInCapitals",
                     {"Vedrolux", "mCOOP", 8},
                     "object image: object name \"Vedrolux\", but the system loads \"vedrolux\""},
        RefusedImage{"NoName",
                     {nullptr, "mCOOP", 8},
                     "object image: object name \"\", but the system loads \"vedrolux\""},
        RefusedImage{"AnotherModel",
                     {"vedrolux", "mMULTI", 8},
                     "object image: execution model \"mMULTI\", but the system runs \"mCOOP\" "
                     "objects only"},
        RefusedImage{"NoModel",
                     {"vedrolux", nullptr, 8},
                     "object image: execution model \"\", but the system runs \"mCOOP\" "
                     "objects only"},
        RefusedImage{"ModelWithATrailingBlank",
                     {"vedrolux", "mCOOP ", 8},
                     "object image: execution model \"mCOOP \", but the system runs \"mCOOP\" "
                     "objects only"},
        RefusedImage{"MoreEntriesThanTheTable",
                     {"vedrolux", "mCOOP", 9},
                     "object image: 9 entry table pairs, but the table has 8"},
        RefusedImage{"Accepted", {"vedrolux", "mCOOP", 8}, ""}),
    [](const ::testing::TestParamInfo<RefusedImage>& info) { return std::string(info.param.name); });

}  // namespace
