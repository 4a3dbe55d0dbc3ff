// Images the system refuses as it loads them: one line saying why, and
// nothing loaded.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "host/System.h"
#include "platform/EntryTable.h"
#include "platform/ObjectImage.h"

namespace {

using host::System;

TEST(ImageRefusal, AModuleWithNoObjectImageIsRefusedSayingSo) {
    const std::string path = VEDROLUX_NOT_AN_OBJECT;
    std::string refusal;
    EXPECT_FALSE(System::Instance().Load("plain", path, &refusal));
    EXPECT_EQ(refusal, "object image " + path + ": no object image in it: it defines no OBJECT_IMAGE");
    EXPECT_FALSE(System::Instance().Loaded());
}

void Entry(const void*) {}

struct ShortTable {
    const char* name;
    int32_t declared;
    // The pairs ahead of the terminator.
    int pairs;
    const char* refusal;
};
void PrintTo(const ShortTable& table, std::ostream* out) { *out << table.name; }

class ImageWithAShortTable : public ::testing::TestWithParam<ShortTable> {};

// The pairs are counted in the table the image hands over, up to its
// terminator, and must be as many as it declares.
TEST_P(ImageWithAShortTable, IsRefused) {
    const ShortTable& c = GetParam();
    std::vector<EntryPair> table(static_cast<size_t>(c.pairs), EntryPair{0, Entry});
    for (int i = 0; i < c.pairs; ++i) table[static_cast<size_t>(i)].selector = i;
    table.push_back(EntryPair{ENTRY_TERMINATOR, StartupEntry});
    const ObjectImage image{"short", "mCOOP", c.declared};
    std::string refusal;
    EXPECT_FALSE(System::Instance().Adopt("short", image, table.data(), nullptr, &refusal));
    EXPECT_EQ(refusal, c.refusal);
    EXPECT_FALSE(System::Instance().Loaded());
}

INSTANTIATE_TEST_SUITE_P(
    Images, ImageWithAShortTable,
    ::testing::Values(
        ShortTable{"EightDeclaredOnlyTheTerminator", 8, 0,
                   "object image: 8 entry table pairs, but the table has 0"},
        ShortTable{"OneDeclaredOnlyTheTerminator", 1, 0,
                   "object image: 1 entry table pairs, but the table has 0"},
        ShortTable{"EightDeclaredSevenGiven", 8, 7,
                   "object image: 8 entry table pairs, but the table has 7"}),
    [](const ::testing::TestParamInfo<ShortTable>& info) { return std::string(info.param.name); });

}  // namespace
