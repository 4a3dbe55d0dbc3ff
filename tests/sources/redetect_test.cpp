// Detecting a recorded frame afresh: LAYER_C and the tag row's frequencies
// as worked out by hand from LAYER_M, nothing else touched, and the blocks
// that cannot be detected afresh left exactly as they came.
#include "sources/Redetect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/FbkBuilder.h"

namespace {

rig::sensor::ColorChannel Channel(uint8_t bit,
                                  std::vector<std::pair<int, std::vector<uint8_t>>> set,
                                  std::vector<uint8_t> others) {
    rig::sensor::ColorChannel channel;
    channel.bit = bit;
    for (int n = 0; n < 32; ++n) std::copy(others.begin(), others.end(), channel.entries[n]);
    for (const auto& entry : set)
        std::copy(entry.second.begin(), entry.second.end(), channel.entries[entry.first]);
    return channel;
}

// Bit 1: Cr 150 to 200 with Cb 100 to 150 at every luminance. Bit 8:
// anything in entry 12 (Y 96 to 103), nothing elsewhere.
rig::sensor::ColorTable Table() {
    rig::sensor::ColorTable table;
    table.Install(Channel(1, {}, {150, 200, 100, 150}));
    table.Install(Channel(8, {{12, {0, 255, 0, 255}}}, {255, 0, 255, 0}));
    return table;
}

// LAYER_H 16 x 8: LAYER_M and LAYER_C 8 x 4, 32 samples. Y 100, Cr and Cb
// 128 but for five samples of Cr 160, Cb 120 (bits 1 and 8) and three of
// the same colour at Y 104 (entry 13: bit 1 only).
testsupport::FbkBuilder Recorded() {
    testsupport::FbkBuilder block = testsupport::FbkBuilder::Standard(16, 8, 7);
    block.Fill(0, [](int sub, int x, int y) { return 3 * sub + x + y; });
    block.Fill(1, [](int sub, int, int) { return sub == 0 ? 100 : 128; });
    block.Fill(3, [](int, int, int) { return 0xEE; });
    for (int x = 0; x < 5; ++x) {
        block.At(1, 1, x, 2) = 160;
        block.At(1, 2, x, 2) = 120;
    }
    for (int x = 5; x < 8; ++x) {
        block.At(1, 0, x, 3) = 104;
        block.At(1, 1, x, 3) = 160;
        block.At(1, 2, x, 3) = 120;
    }
    const uint8_t recorded[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    block.SetTag(0x1234, recorded);
    return block;
}

TEST(Redetect, RewritesLayerCAndTheFrequenciesAsWorkedOutByHand) {
    testsupport::FbkBuilder block = Recorded();
    std::vector<uint8_t> expected = block.Bytes();
    // LAYER_C: 8 where only bit 8 takes the sample, 9 for the five, 1 for
    // the three.
    testsupport::FbkBuilder want = Recorded();
    want.Fill(3, [](int, int x, int y) { return y == 2 && x < 5 ? 9 : y == 3 && x >= 5 ? 1 : 8; });
    // Bit 1 in 8 of 32 samples: 8 / 32 * 255 = 63.75, 64. Bit 8 in 29:
    // 231.09, 231. Channels 4 to 7 first, then 0 to 3.
    const uint8_t frequencies[8] = {0, 0, 0, 0, 64, 0, 0, 231};
    want.SetTag(0x1234, frequencies);
    expected = want.Bytes();

    std::string reason;
    ASSERT_TRUE(sources::RedetectBlock(Table(), &block.Bytes(), &reason)) << reason;
    EXPECT_EQ(block.Bytes(), expected);
}

TEST(Redetect, AnEmptyTableClearsLayerCAndEveryFrequency) {
    testsupport::FbkBuilder block = Recorded();
    testsupport::FbkBuilder want = Recorded();
    want.Fill(3, [](int, int, int) { return 0; });
    const uint8_t none[8] = {};
    want.SetTag(0x1234, none);
    std::string reason;
    ASSERT_TRUE(sources::RedetectBlock(rig::sensor::ColorTable(), &block.Bytes(), &reason))
        << reason;
    EXPECT_EQ(block.Bytes(), want.Bytes());
}

struct Unfit {
    const char* name;
    testsupport::LayerShape layers[4];
    const char* reason;
};

class RedetectRefuses : public ::testing::TestWithParam<Unfit> {};

TEST_P(RedetectRefuses, LeavingTheBlockAsItCame) {
    testsupport::FbkBuilder block(GetParam().layers);
    const std::vector<uint8_t> before = block.Bytes();
    std::string reason;
    EXPECT_FALSE(sources::RedetectBlock(Table(), &block.Bytes(), &reason));
    EXPECT_EQ(reason, GetParam().reason);
    EXPECT_EQ(block.Bytes(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RedetectRefuses,
    ::testing::Values(Unfit{"MiddleOfAnUnknownFormat",
                            {{24, 16, 8}, {21, 8, 4}, {19, 4, 2}, {20, 8, 4}},
                            "LAYER_M has format 21 and LAYER_C 20, not 19 and 20"},
                      Unfit{"DetectionOfAnotherFormat",
                            {{24, 16, 8}, {19, 8, 4}, {19, 4, 2}, {19, 8, 4}},
                            "LAYER_M has format 19 and LAYER_C 19, not 19 and 20"},
                      Unfit{"DetectionOfAnotherSize",
                            {{24, 16, 8}, {19, 8, 4}, {19, 4, 2}, {20, 8, 3}},
                            "LAYER_C is not the size of LAYER_M"},
                      Unfit{"NoRoomForTheTag",
                            {{24, 8, 8}, {19, 8, 4}, {19, 4, 2}, {20, 8, 4}},
                            "LAYER_H has no tag row"},
                      Unfit{"EmptyMiddle",
                            {{24, 16, 8}, {19, 0, 4}, {19, 4, 2}, {20, 0, 4}},
                            "LAYER_M has no pixels"},
                      Unfit{"MiddleOfNoRows",
                            {{24, 16, 8}, {19, 8, 0}, {19, 4, 2}, {20, 8, 0}},
                            "LAYER_M has no pixels"}),
    [](const ::testing::TestParamInfo<Unfit>& info) { return info.param.name; });

TEST(Redetect, LayersReachingPastTheBlockAreRefused) {
    testsupport::FbkBuilder block = Recorded();
    // LAYER_C's data offset one byte short of fitting.
    block.SetRecordWord(3, 12, static_cast<int32_t>(block.Bytes().size()) - 31);
    const std::vector<uint8_t> before = block.Bytes();
    std::string reason;
    EXPECT_FALSE(sources::RedetectBlock(Table(), &block.Bytes(), &reason));
    EXPECT_EQ(reason, "LAYER_M or LAYER_C does not lie inside the block");
    EXPECT_EQ(block.Bytes(), before);
    std::vector<uint8_t> empty;
    EXPECT_FALSE(sources::RedetectBlock(Table(), &empty, &reason));
}

// Writing LAYER_C over LAYER_M would change the samples still to be read,
// and over the records the layout a second detection reads.
TEST(Redetect, LayersWrittenOverTheSamplesReadAreRefused) {
    const struct {
        const char* name;
        int layer;
        int32_t offsetFrom;  // the layer whose data offset it takes; -1: none
        int32_t shift;
    } rows[] = {
        {"LAYER_C on LAYER_M", 3, 1, 0},
        {"LAYER_C on LAYER_M's last Cb", 3, 1, 3 * 8 * 4 - 1},
        {"LAYER_M on the tag row", 1, 0, 6 * 16 * 7},
        // LAYER_C from byte 300, over the last layer record (288 to 319).
        {"LAYER_C on the records", 3, -1, 300},
    };
    for (const auto& row : rows) {
        testsupport::FbkBuilder block = Recorded();
        block.SetRecordWord(
            row.layer, 12, (row.offsetFrom < 0 ? 0 : block.DataOffset(row.offsetFrom)) + row.shift);
        const std::vector<uint8_t> before = block.Bytes();
        std::string reason;
        EXPECT_FALSE(sources::RedetectBlock(Table(), &block.Bytes(), &reason)) << row.name;
        EXPECT_EQ(reason,
                  "LAYER_C or the tag row's frequencies overlap LAYER_M, each other or the layer "
                  "records")
            << row.name;
        EXPECT_EQ(block.Bytes(), before) << row.name;
    }
    // LAYER_C right after LAYER_M, as the camera lays them out, is fine.
    testsupport::FbkBuilder block = Recorded();
    block.SetRecordWord(3, 12, block.DataOffset(1) + 3 * 8 * 4);
    std::string reason;
    EXPECT_TRUE(sources::RedetectBlock(Table(), &block.Bytes(), &reason)) << reason;
}

}  // namespace
