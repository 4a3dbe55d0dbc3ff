// The object image: what the object declares and what the host's loader
// makes of it. Each test loads (or refuses) the object in its own process.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/System.h"
#include "platform/EntryTable.h"
#include "platform/ObjectImage.h"

namespace {

using host::System;

TEST(ObjectImage, DeclaresVedroluxOfTheCooperativeModelWithItsEightEntries) {
    ASSERT_NE(OBJECT_IMAGE.objectName, nullptr);
    ASSERT_NE(OBJECT_IMAGE.executionModel, nullptr);
    EXPECT_STREQ(OBJECT_IMAGE.objectName, "vedrolux");
    EXPECT_STREQ(OBJECT_IMAGE.executionModel, "mCOOP");
    EXPECT_EQ(OBJECT_IMAGE.entryTablePairs, 8);
}

TEST(ObjectImage, TheObjectsOwnImageIsLoaded) {
    std::string refusal = "untouched";
    EXPECT_TRUE(System::Instance().Load(&refusal));
    EXPECT_TRUE(System::Instance().Loaded());
    EXPECT_EQ(refusal, "untouched");
    EXPECT_EQ(System::Instance().TablePairs(), 8);
}

struct RefusedImage {
    const char* name;
    ObjectImage image;
    const char* refusal;
};

class ObjectImageRefused : public ::testing::TestWithParam<RefusedImage> {};

// Nothing of the object runs: its table is not taken.
TEST_P(ObjectImageRefused, WithOneLineAndNoTableTaken) {
    const RefusedImage& c = GetParam();
    std::string refusal;
    EXPECT_FALSE(System::Instance().LoadObject(c.image, &refusal));
    EXPECT_EQ(refusal, c.refusal);
    EXPECT_FALSE(System::Instance().Loaded());
    EXPECT_EQ(System::Instance().Table(), nullptr);
}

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
                     "object image: 9 entry table pairs, but the table has 8"}),
    [](const ::testing::TestParamInfo<RefusedImage>& info) { return std::string(info.param.name); });

}  // namespace
