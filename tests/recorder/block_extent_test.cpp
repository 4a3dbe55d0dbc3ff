// How much of a block the recorder keeps, and which blocks it refuses, for
// records a block may carry.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "recorder/BlockExtent.h"
#include "tests/support/FbkBuilder.h"

namespace {

using testsupport::FbkBuilder;

// The usual 16 x 8 frame, counted by hand: 320 bytes of header and records,
// LAYER_H 6 x 16 x 8 = 768, LAYER_M 3 x 8 x 4 = 96, LAYER_L 3 x 4 x 2 = 24,
// LAYER_C 8 x 4 = 32, one after another.
const size_t STANDARD_BYTES = 320 + 768 + 96 + 24 + 32;

const uint8_t* Bytes(FbkBuilder& frame) { return frame.Bytes().data(); }

TEST(BlockExtent, AFrameOfTheCameraIsKeptToItsLastByte) {
    FbkBuilder frame = FbkBuilder::Standard(16, 8);
    ASSERT_EQ(frame.Bytes().size(), STANDARD_BYTES);
    size_t extent = 0;
    int layer = -1;
    ASSERT_TRUE(BlockExtent(Bytes(frame), STANDARD_BYTES, &extent, &layer));
    EXPECT_EQ(extent, STANDARD_BYTES);
    // In a region of whole pages the bytes after the block are not its own.
    frame.Bytes().resize(4096 - 64, 0xA5);
    ASSERT_TRUE(BlockExtent(Bytes(frame), frame.Bytes().size(), &extent, &layer));
    EXPECT_EQ(extent, STANDARD_BYTES);
}

struct ExtentCase {
    const char* name;
    int layer;
    int32_t format;
    int32_t dataOffset;
    int32_t width;
    int32_t height;
    size_t room;
    // 0: refused, with `layer` named.
    size_t extent;
};

class Extents : public ::testing::TestWithParam<ExtentCase> {};

// One layer moved: the others keep the standard layout, so the
// extent is the standard one unless the moved layer reaches further.
TEST_P(Extents, LastByteAnyLayerReachesOrTheLayerRefused) {
    const ExtentCase& c = GetParam();
    FbkBuilder frame = FbkBuilder::Standard(16, 8);
    frame.Bytes().resize(1 << 17, 0);
    frame.SetRecordWord(c.layer, 0, c.format);
    frame.SetRecordWord(c.layer, 12, c.dataOffset);
    frame.SetRecordWord(c.layer, 20, c.width);
    frame.SetRecordWord(c.layer, 24, c.height);
    size_t extent = 7;
    int layer = -1;
    const bool kept = BlockExtent(Bytes(frame), c.room, &extent, &layer);
    if (c.extent == 0) {
        EXPECT_FALSE(kept);
        EXPECT_EQ(layer, c.layer);
        EXPECT_EQ(extent, 7u) << "left alone";
    } else {
        ASSERT_TRUE(kept);
        EXPECT_EQ(extent, c.extent);
    }
}

const int32_t MAX = std::numeric_limits<int32_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Records, Extents,
    ::testing::Values(
        // 3000 + 3 x 8 x 4.
        ExtentCase{"LayerMovedPastTheOthers", 1, 19, 3000, 8, 4, 4096, 3096},
        ExtentCase{"DetailLayerIsSixBytesASample", 1, 24, 3000, 8, 4, 4096, 3192},
        ExtentCase{"CdtLayerIsOneByteASample", 3, 20, 3000, 8, 4, 4096, 3032},
        // 3000 + 6 x 16 x 8.
        ExtentCase{"LayerHMovedPastTheOthers", 0, 24, 3000, 16, 8, 4096, 3768},
        ExtentCase{"LayerHOfAnUnknownFormat", 0, 19 + 24, 320, 16, 8, 4096, 0},
        ExtentCase{"LayerMovedForwardKeepsTheLastEnd", 1, 19, 320, 8, 4, 4096, STANDARD_BYTES},
        // Every byte of the offset counts: 70000 is 0x00011170.
        ExtentCase{"OffsetPast64KiB", 1, 19, 70000, 8, 4, 70096, 70096},
        ExtentCase{"ExactlyToTheEndOfTheRoom", 1, 19, 3000, 8, 4, 3096, 3096},
        ExtentCase{"OneBytePastTheRoom", 1, 19, 3000, 8, 4, 3095, 0},
        // No pixels still reach their offset, which a reader checks.
        ExtentCase{"ZeroWidthFarOut", 1, 19, 4000, 0, 4, 4096, 4000},
        ExtentCase{"ZeroHeightAtTheEnd", 1, 24, 4096, 8, 0, 4096, 4096},
        ExtentCase{"ZeroWidthBeforeTheLastEnd", 1, 19, 400, 0, 4, 4096, STANDARD_BYTES},
        ExtentCase{"ZeroHeightPastTheRoom", 1, 19, 4097, 8, 0, 4096, 0},
        ExtentCase{"UnknownFormat", 1, 21, 2000, 8, 4, 4096, 0},
        ExtentCase{"FormatZero", 3, 0, 2000, 8, 4, 4096, 0},
        ExtentCase{"NegativeWidth", 1, 19, 2000, -8, 4, 4096, 0},
        ExtentCase{"NegativeHeight", 1, 19, 2000, 8, -4, 4096, 0},
        ExtentCase{"NegativeOffset", 1, 19, -8, 8, 4, 4096, 0},
        ExtentCase{"OffsetZero", 1, 19, 0, 8, 4, 4096, STANDARD_BYTES},
        ExtentCase{"LeastWidth", 1, 19, 2000, std::numeric_limits<int32_t>::min(), 4, 4096, 0},
        ExtentCase{"ExtentOverflows32Bits", 1, 24, 400, 65536, 65536, 4096, 0},
        ExtentCase{"LargestFields", 3, 24, MAX, MAX, MAX, std::numeric_limits<size_t>::max() / 2,
                   0}),
    [](const ::testing::TestParamInfo<ExtentCase>& info) { return std::string(info.param.name); });

TEST(BlockExtent, TheFirstLayerThatDoesNotFitIsNamed) {
    FbkBuilder frame = FbkBuilder::Standard(16, 8);
    frame.SetRecordWord(2, 0, 21);
    frame.SetRecordWord(3, 0, 21);
    size_t extent = 0;
    int layer = -1;
    EXPECT_FALSE(BlockExtent(Bytes(frame), STANDARD_BYTES, &extent, &layer));
    EXPECT_EQ(layer, 2);
}

TEST(BlockExtent, ARoomShorterThanTheRecordsNamesTheFirstRecordCut) {
    FbkBuilder frame = FbkBuilder::Standard(16, 8);
    // The records of layers 0 to 3 lie at 192, 224, 256 and 288.
    const struct {
        size_t room;
        int layer;
    } cases[] = {{0, 0}, {191, 0}, {192, 0}, {223, 0}, {224, 1}, {256, 2}, {287, 2}, {319, 3}};
    for (const auto& c : cases) {
        size_t extent = 7;
        int layer = -1;
        EXPECT_FALSE(BlockExtent(Bytes(frame), c.room, &extent, &layer)) << c.room;
        EXPECT_EQ(layer, c.layer) << "room " << c.room;
        EXPECT_EQ(extent, 7u) << "left alone";
    }
    size_t extent = 0;
    int layer = -1;
    EXPECT_FALSE(BlockExtent(nullptr, STANDARD_BYTES, &extent, &layer));
    EXPECT_EQ(layer, 0);
}

TEST(BlockExtent, RecordsAloneAreTheLeastBlock) {
    FbkBuilder frame = FbkBuilder::Standard(16, 8);
    for (int layer = 0; layer < 4; ++layer) {
        frame.SetRecordWord(layer, 12, 320);
        frame.SetRecordWord(layer, 20, 0);
    }
    size_t extent = 0;
    int layer = -1;
    ASSERT_TRUE(BlockExtent(Bytes(frame), 320, &extent, &layer));
    EXPECT_EQ(extent, 320u);
}

TEST(RegionRoom, BytesFromTheItemToTheRegionsEnd) {
    uint8_t region[100] = {};
    EXPECT_EQ(RegionRoom(region, sizeof region, region), 100u);
    EXPECT_EQ(RegionRoom(region, sizeof region, region + 64), 36u);
    EXPECT_EQ(RegionRoom(region, sizeof region, region + 100), 0u);
    EXPECT_EQ(RegionRoom(region + 1, 99, region), 0u) << "before the region";
    EXPECT_EQ(RegionRoom(nullptr, sizeof region, region), 0u);
    EXPECT_EQ(RegionRoom(region, sizeof region, nullptr), 0u);
}

}  // namespace
