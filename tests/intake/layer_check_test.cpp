// Whether a layer lies inside its region, for records a block may carry.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "intake/LayerCheck.h"
#include "tests/support/FbkBuilder.h"

namespace {

// The checks that come before any pixel is read are tried at their exact limits: a layer's extent,
// the tag row, and the room left for an item in its region. Each case starts from a valid standard
// block and overwrites single record words, so one field at a time decides the answer.
// LayerFitsRegion adds the layer's bytes to its data offset and compares the sum with the region
// size. TagRowFitsRegion asks for more, since a layer can fit and still have no tag row. ItemRoom
// gives the size that remains when a block does not start at the region's base.
struct FitCase {
    const char* name;
    int32_t format;
    // Counted from the start of the block, as the records are.
    int32_t dataOffset;
    int32_t width;
    int32_t height;
    // Passed to the check as a bare number; it is not the length of the bytes the builder holds.
    size_t regionSize;
    bool fits;
};

class LayerFits : public ::testing::TestWithParam<FitCase> {};

TEST_P(LayerFits, ChecksSizeOffsetAndExtentWithoutOverflow) {
    const FitCase& c = GetParam();
    testsupport::FbkBuilder frame = testsupport::FbkBuilder::Standard(16, 8);
    // Word places in a record are byte offsets: format at 0, data offset at 12, width at 20 and
    // height at 24.
    frame.SetRecordWord(LAYER_M, 0, c.format);
    frame.SetRecordWord(LAYER_M, 12, c.dataOffset);
    frame.SetRecordWord(LAYER_M, 20, c.width);
    frame.SetRecordWord(LAYER_M, 24, c.height);
    EXPECT_EQ(LayerFitsRegion(frame.Block(), c.regionSize, LAYER_M), c.fits);
}

const int32_t MAX = std::numeric_limits<int32_t>::max();

// A 4 x 2 layer needs 3 * 8 = 24 bytes in format 19 and 6 * 8 = 48 in format 24. 65536 * 65536 is
// 2^32, which would wrap to 0 in 32 bits and pass as an empty layer. With the largest fields, six
// times the area exceeds even 64 bits, and the wrapped value would lie just under the region size
// given. The records end at byte 320, so a region of 319 fails whatever the layer says.
INSTANTIATE_TEST_SUITE_P(
    Records, LayerFits,
    ::testing::Values(FitCase{"ExactlyToTheEnd", 19, 400, 4, 2, 400 + 24, true},
                      FitCase{"OneBytePastTheEnd", 19, 400, 4, 2, 400 + 23, false},
                      FitCase{"DetailRowsAreSixWide", 24, 400, 4, 2, 400 + 47, false},
                      // No pixels need no bytes: wherever the offset lies in the room.
                      FitCase{"ZeroWidth", 19, 400, 0, 2, 4096, true},
                      FitCase{"ZeroHeight", 24, 400, 4, 0, 4096, true},
                      FitCase{"ZeroWidthAtTheEnd", 19, 400, 0, 2, 400, true},
                      FitCase{"ZeroHeightPastTheEnd", 19, 401, 4, 0, 400, false},
                      FitCase{"NegativeHeight", 19, 400, 4, -2, 4096, false},
                      FitCase{"NegativeOffset", 19, -8, 4, 2, 4096, false},
                      FitCase{"OffsetPastTheEnd", 19, 4097, 1, 1, 4096, false},
                      FitCase{"ExtentOverflows32Bits", 24, 400, 65536, 65536, 4096, false},
                      FitCase{"LargestFields", 24, MAX, MAX, MAX,
                              std::numeric_limits<size_t>::max() / 2, false},
                      FitCase{"UnknownFormatHasNoRows", 21, 400, 4, 2, 400, true},
                      FitCase{"RegionShorterThanTheRecords", 19, 300, 1, 1, 319, false},
                      FitCase{"RegionOfTheRecordsAlone", 19, 320, 0, 0, 320, true},
                      FitCase{"CdtLayerOfOneByteTooMany", 20, 400, 4, 3, 400 + 11, false},
                      FitCase{"CdtLayerExactly", 20, 400, 4, 3, 400 + 12, true}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(LayerFits, LayerNumbersOutsideTheFourAreRefused) {
    testsupport::FbkBuilder frame = testsupport::FbkBuilder::Standard(16, 8);
    EXPECT_TRUE(LayerFitsRegion(frame.Block(), frame.Bytes().size(), LAYER_C));
    // 4 is the first number past the last layer. Without the refusal, it and -1 would address
    // bytes outside the four records.
    EXPECT_FALSE(LayerFitsRegion(frame.Block(), frame.Bytes().size(), 4));
    EXPECT_FALSE(LayerFitsRegion(frame.Block(), frame.Bytes().size(), -1));
}

// The raw dump takes LAYER_C one byte a sample whatever its format, so an
// unknown format there still has rows of its width.
TEST(LayerFits, LayerCOfAnUnknownFormatStillHasRowsOfItsWidth) {
    testsupport::FbkBuilder frame = testsupport::FbkBuilder::Standard(16, 8);
    const size_t end = frame.Bytes().size();
    frame.SetRecordWord(LAYER_C, 0, 21);
    // Leaves exactly 40 bytes to the end: five rows of 8 fit, and a sixth would need 48.
    frame.SetRecordWord(LAYER_C, 12, static_cast<int32_t>(end - 40));
    frame.SetRecordWord(LAYER_C, 20, 8);
    frame.SetRecordWord(LAYER_C, 24, 5);
    EXPECT_TRUE(LayerFitsRegion(frame.Block(), end, LAYER_C));
    frame.SetRecordWord(LAYER_C, 24, 6);
    EXPECT_FALSE(LayerFitsRegion(frame.Block(), end, LAYER_C));
    // Elsewhere an unknown format is read by no writer.
    frame.SetRecordWord(LAYER_L, 0, 21);
    // The width adds nothing to the extent here, because an unknown format gives this layer no
    // rows.
    frame.SetRecordWord(LAYER_L, 20, 1000);
    EXPECT_TRUE(LayerFitsRegion(frame.Block(), end, LAYER_L));
}

TEST(TagRowFits, NeedsLayerHWithALuminanceRowOfTwelveBytes) {
    testsupport::FbkBuilder wide = testsupport::FbkBuilder::Standard(12, 4);
    EXPECT_TRUE(TagRowFitsRegion(wide.Block(), wide.Bytes().size()));
    testsupport::FbkBuilder narrow = testsupport::FbkBuilder::Standard(8, 4);
    EXPECT_FALSE(TagRowFitsRegion(narrow.Block(), narrow.Bytes().size()));
    // Format 20 has a single band and no luminance, so there is no row to hold a tag, however wide
    // the layer is.
    wide.SetRecordWord(LAYER_H, 0, 20);
    EXPECT_FALSE(TagRowFitsRegion(wide.Block(), wide.Bytes().size()));
}

// One sample short of the twelve tag bytes, and a layer with no rows at all
// (it fits the region, but has no tag row).
TEST(TagRowFits, ElevenWideOrNoRowsHaveNoTagInformation) {
    testsupport::FbkBuilder frame = testsupport::FbkBuilder::Standard(12, 4);
    // A narrower layer still lies inside the region; only the tag, which runs through byte 11 of
    // the row, no longer fits.
    frame.SetRecordWord(LAYER_H, 20, 11);
    EXPECT_FALSE(TagRowFitsRegion(frame.Block(), frame.Bytes().size()));
    frame.SetRecordWord(LAYER_H, 20, 12);
    // With height 0 the last row would be row -1, before the layer's data.
    frame.SetRecordWord(LAYER_H, 24, 0);
    EXPECT_TRUE(LayerFitsRegion(frame.Block(), frame.Bytes().size(), LAYER_H));
    EXPECT_FALSE(TagRowFitsRegion(frame.Block(), frame.Bytes().size()));
}

struct RoomCase {
    const char* name;
    size_t regionSize;
    // Signed, because one case puts the item before the base.
    ptrdiff_t itemOffset;
    size_t room;
};

class ItemRoomOf : public ::testing::TestWithParam<RoomCase> {};

// The room is what lies from the item to the region's end, not the region.
TEST_P(ItemRoomOf, CountsFromTheItemToTheRegionsEnd) {
    const RoomCase& c = GetParam();
    static char memory[8192];
    // The base lies 16 bytes into the array so that the item one byte before it, like the one at
    // 4097, is still a valid pointer into the same array.
    char* const base = memory + 16;
    EXPECT_EQ(ItemRoom(base, c.regionSize, base + c.itemOffset), c.room);
}

// The room is the region size less the offset, 4096 - 100 = 3996. Past the end it must be 0: an
// unsigned 4096 - 4097 would wrap to a huge room.
INSTANTIATE_TEST_SUITE_P(Items, ItemRoomOf,
                         ::testing::Values(RoomCase{"AtTheBase", 4096, 0, 4096},
                                           RoomCase{"InsideThePage", 4096, 100, 3996},
                                           RoomCase{"AtTheEnd", 4096, 4096, 0},
                                           RoomCase{"PastTheEnd", 4096, 4097, 0},
                                           RoomCase{"BeforeTheBase", 4096, -1, 0}),
                         [](const ::testing::TestParamInfo<RoomCase>& info) {
                             return std::string(info.param.name);
                         });

// A null base or a null item gives 0 rather than a distance measured from null.
TEST(ItemRoomOf, NoRegionOrNoItemHasNoRoom) {
    static char region[16];
    EXPECT_EQ(ItemRoom(NULL, 16, region), 0u);
    EXPECT_EQ(ItemRoom(region, 16, NULL), 0u);
}

}  // namespace
