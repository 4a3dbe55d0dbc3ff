// Frames the emulated sensor makes from pictures: the block's layout, blocks
// worked out by hand, the luminance the detail bands rebuild, and the tag row.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "rig/sensor/ColorTable.h"
#include "rig/sensor/FrameSynthesis.h"
#include "sources/Scene.h"
#include "tests/support/Bytes.h"

namespace {

using pictures::RgbPicture;

// Gives a picture of one level in all three components. Widening the width to size_t first keeps
// the byte count from overflowing 32 bits on large sizes.
pictures::RgbPicture Grey(int32_t width, int32_t height, uint8_t value) {
    pictures::RgbPicture picture;
    picture.width = width;
    picture.height = height;
    picture.rgb.assign(3 * static_cast<size_t>(width) * height, value);
    return picture;
}

// Equal components make a pixel whose luminance is the value itself, as the weights 0.51 + 1 +
// 0.19 add up to the divisor 1.7. That lets the tests work with plain levels.
void SetGrey(pictures::RgbPicture& picture, int32_t x, int32_t y, uint8_t value) {
    uint8_t* p = picture.Pixel(x, y);
    p[0] = p[1] = p[2] = value;
}

void SetRgb(pictures::RgbPicture& picture, int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b) {
    uint8_t* p = picture.Pixel(x, y);
    p[0] = r;
    p[1] = g;
    p[2] = b;
}

// A channel with the same bounds in every entry, so detection depends on Cr and Cb alone, whatever
// the luminance. The four bytes go in the order Cr minimum, Cr maximum, Cb minimum, Cb maximum.
rig::sensor::ColorChannel UniformChannel(uint8_t bit, uint8_t crMin, uint8_t crMax, uint8_t cbMin,
                                         uint8_t cbMax) {
    rig::sensor::ColorChannel channel;
    channel.bit = bit;
    for (auto& entry : channel.entries) {
        entry[0] = crMin;
        entry[1] = crMax;
        entry[2] = cbMin;
        entry[3] = cbMax;
    }
    return channel;
}

// A layer as the records of a block describe it, read without the host's code.
struct LayerAt {
    uint32_t format, offset, width, height;
};
// Records of 32 bytes start at byte 192, with the format at 0, the frame number at 8, the data's
// offset at 12, width at 20 and height at 24. Four of them end at 192 + 4 * 32 = 320, where
// LAYER_H begins.
LayerAt Layer(const std::vector<uint8_t>& block, int k) {
    const size_t record = 192 + 32 * static_cast<size_t>(k);
    return LayerAt{testsupport::Word32At(block, record), testsupport::Word32At(block, record + 12),
                   testsupport::Word32At(block, record + 20),
                   testsupport::Word32At(block, record + 24)};
}
// Bands are interleaved by row: one picture row is `bands` runs of `width` bytes, one run for each
// band. In a layer 16 wide with 6 bands, sample x 3, y 1 of band 3 lies (1 * 6 + 3) * 16 + 3 = 147
// bytes in. An index past the block throws.
uint8_t At(const std::vector<uint8_t>& block, const LayerAt& layer, int bands, int sub, int x,
           int y) {
    return block.at(layer.offset + (static_cast<size_t>(y) * bands + sub) * layer.width + x);
}

TEST(FrameSynthesis, ASmallPictureGivesTheLayoutAndTheBlocksWorkedOutByHand) {
    // LAYER_H 16 x 4 from a 32 x 8 picture, grey 100 but for three blocks.
    pictures::RgbPicture picture = Grey(32, 8, 100);
    // Block (0, 0): UL 10, UR 20, LL 30, LR 41.
    SetGrey(picture, 0, 0, 10);
    SetGrey(picture, 1, 0, 20);
    SetGrey(picture, 0, 1, 30);
    SetGrey(picture, 1, 1, 41);
    // Block (3, 1): UL 200, UR 100, LL 50, LR 0; every quotient ends in a half.
    SetGrey(picture, 6, 2, 200);
    SetGrey(picture, 7, 2, 100);
    SetGrey(picture, 6, 3, 50);
    SetGrey(picture, 7, 3, 0);
    // Block (5, 2): four pixels R 200, G 100, B 50.
    for (int y = 4; y < 6; ++y)
        for (int x = 10; x < 12; ++x) SetRgb(picture, x, y, 200, 100, 50);

    rig::sensor::ColorTable table;
    // Neutral grey, and the one reddish sample of LAYER_M.
    table.Install(UniformChannel(32, 128, 128, 128, 128));
    table.Install(UniformChannel(1, 130, 170, 100, 130));
    std::vector<uint8_t> block;
    rig::sensor::SynthesizeFrame(picture, table, 0x1233, &block);

    // The records take 320 bytes, then the layers take 16 * 4 * 6 = 384, 8 * 2 * 3 = 48, 4 * 1 * 3
    // = 12 and 8 * 2 = 16. The running sums are the offsets expected below.
    ASSERT_EQ(block.size(), 780u);
    const uint32_t expected[4][4] = {
        {24, 320, 16, 4}, {19, 704, 8, 2}, {19, 752, 4, 1}, {20, 764, 8, 2}};
    for (int k = 0; k < 4; ++k) {
        LayerAt layer = Layer(block, k);
        EXPECT_EQ(layer.format, expected[k][0]) << "layer " << k;
        EXPECT_EQ(layer.offset, expected[k][1]) << "layer " << k;
        EXPECT_EQ(layer.width, expected[k][2]) << "layer " << k;
        EXPECT_EQ(layer.height, expected[k][3]) << "layer " << k;
        // The records count frames from 1, so index 0x1233 is stored as 0x1234.
        EXPECT_EQ(testsupport::Word32At(block, 192 + 32 * k + 8), 0x1234u)
            << "frame number of layer " << k;
    }

    // LAYER_H rows are 96 bytes: Y, Cr, Cb, V, H, D of 16 samples each.
    auto high = [&](int sub, int x, int y) { return block.at(320 + 96 * y + 16 * sub + x); };
    // Y 101 / 4, V 41 / 4, H 21 / 4, D 1 / 4.
    EXPECT_EQ(high(0, 0, 0), 25);
    EXPECT_EQ(high(1, 0, 0), 128);
    EXPECT_EQ(high(2, 0, 0), 128);
    EXPECT_EQ(high(3, 0, 0), 138);
    EXPECT_EQ(high(4, 0, 0), 133);
    EXPECT_EQ(high(5, 0, 0), 128);
    // Y 87.5, V -62.5, H -37.5, D 12.5: halves go up.
    EXPECT_EQ(high(0, 3, 1), 88);
    // The half is rounded up after 128 is added, also for negative details: -62.5 + 128 = 65.5
    // gives 66, where rounding away from zero would give 65.
    EXPECT_EQ(high(3, 3, 1), 66);
    EXPECT_EQ(high(4, 3, 1), 91);
    EXPECT_EQ(high(5, 3, 1), 141);
    // (0.51 * 200 + 100 + 0.19 * 50) / 1.7 = 124.41; Cr 165.94; Cb 90.65.
    EXPECT_EQ(high(0, 5, 2), 124);
    EXPECT_EQ(high(1, 5, 2), 166);
    EXPECT_EQ(high(2, 5, 2), 91);
    // Four equal pixels have no detail, so V, H and D stay at their zero level of 128.
    for (int sub = 3; sub < 6; ++sub) EXPECT_EQ(high(sub, 5, 2), 128);
    EXPECT_EQ(high(0, 6, 2), 100);

    // LAYER_M: means of LAYER_H, taken before the tag row is written.
    auto middle = [&](int sub, int x, int y) { return block.at(704 + 24 * y + 8 * sub + x); };
    EXPECT_EQ(middle(0, 0, 0), 81);   // (25 + 300) / 4
    // This mean shows the order of the steps: its lower two samples lie under tag bytes 4 and 5,
    // which are 0 and 239. Taken after the tag row it would be (100 + 124 + 0 + 239) / 4, or 116.
    EXPECT_EQ(middle(0, 2, 1), 106);  // (124 + 300) / 4
    EXPECT_EQ(middle(1, 2, 1), 138);  // (166 + 384) / 4 = 137.5
    EXPECT_EQ(middle(2, 2, 1), 119);  // (91 + 384) / 4 = 118.75
    EXPECT_EQ(middle(0, 1, 0), 97);   // (88 + 300) / 4
    EXPECT_EQ(block.at(752), 95);     // LAYER_L: (81 + 97 + 100 + 100) / 4 = 94.5

    // LAYER_C: grey everywhere but LAYER_M (2, 1).
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(block.at(764 + 8 * y + x), x == 2 && y == 1 ? 1 : 32) << x << "," << y;

    // The tag row: field counter 2 * 0x1234, then channels 4 to 7 and 0 to 3:
    // channel 5 on 15 of 16 samples, channel 0 on 1.
    const std::vector<uint8_t> tag(block.begin() + 608, block.begin() + 621);
    // Byte 608 is 320 + 3 * 96, the Y run of the last row. The counter 0x2468 has its low byte
    // first, the shares are 15 / 16 and 1 / 16 of 255, rounded to 239 and 16, and the final 100
    // shows that the tag stops after 12 bytes.
    EXPECT_EQ(tag, (std::vector<uint8_t>{0x68, 0x24, 0, 0, 0, 239, 0, 0, 16, 0, 0, 0, 100}));
}

// The luminance of a picture pixel, worked out here.
int Luminance(const uint8_t* rgb) {
    // Adding 0.5 before floor sends halves up, the same rule the hand-worked blocks follow.
    double y = std::floor((0.51 * rgb[0] + rgb[1] + 0.19 * rgb[2]) / 1.7 + 0.5);
    return y < 0 ? 0 : y > 255 ? 255 : static_cast<int>(y);
}

int ClipLevel(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

struct PictureCase {
    const char* name;
    pictures::RgbPicture picture;
};

// A fixed seed makes the same picture in every run. Bytes come from bit 23 upwards because the low
// bits of such a generator repeat after short periods; the unsigned state wraps by design.
pictures::RgbPicture Noise(int32_t width, int32_t height) {
    pictures::RgbPicture picture = Grey(width, height, 0);
    uint32_t state = 12345;
    for (uint8_t& byte : picture.rgb) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(state >> 23);
    }
    return picture;
}

// In each 2 x 2 block UL and LR are 255 and the others 0, so V and H vanish while D is 127.5, the
// largest a detail can be. With 128 added that is 255.5, at the very edge of a byte.
pictures::RgbPicture Checker(int32_t width, int32_t height) {
    pictures::RgbPicture picture = Grey(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) SetGrey(picture, x, y, (x + y) % 2 ? 0 : 255);
    return picture;
}

pictures::RgbPicture Scene(int64_t frame, int32_t width, int32_t height) {
    pictures::RgbPicture picture;
    // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that returns
    // a value. After a failure the test goes on with whatever the picture holds.
    EXPECT_TRUE(sources::DrawScene("ball", frame, width, height, &picture));
    return picture;
}

TEST(FrameSynthesis, TheDetailBandsRebuildThePicturesLuminanceWithinTwoLevels) {
    const PictureCase cases[] = {
        {"noise 40x24", Noise(40, 24)},
        {"checker 32x8", Checker(32, 8)},
        {"scene frame 0", Scene(0, 320, 240)},
        {"scene frame 7 at 36x20", Scene(7, 72, 40)},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> block;
        rig::sensor::SynthesizeFrame(c.picture, rig::sensor::ColorTable(), 0, &block);
        const LayerAt high = Layer(block, 0);
        // LAYER_H has half the picture's width, one sample for each 2 x 2 block, and the loops
        // below find a pixel's block by halving x and y.
        ASSERT_EQ(high.width * 2, static_cast<uint32_t>(c.picture.width));
        for (int y = 0; y < c.picture.height; ++y) {
            for (int x = 0; x < c.picture.width; ++x) {
                const int bx = x / 2, by = y / 2;
                // The tag row stands in the first 12 samples of the last row.
                if (by == static_cast<int>(high.height) - 1 && bx < 12) continue;
                const int mean = At(block, high, 6, 0, bx, by);
                const int v = At(block, high, 6, 3, bx, by) - 128;
                const int h = At(block, high, 6, 4, bx, by) - 128;
                const int d = At(block, high, 6, 5, bx, by) - 128;
                // The signs undo the differences: V is added in the lower row and taken off in the
                // upper, H likewise for right and left, and D takes the product. With mean 25, V
                // 10, H 5, D 0, the upper left pixel comes back as 25 - 10 - 5 = 10.
                const int sv = y % 2 ? 1 : -1, sh = x % 2 ? 1 : -1;
                const int rebuilt = ClipLevel(mean + sv * v + sh * h + sv * sh * d);
                const int error = std::abs(rebuilt - Luminance(c.picture.Pixel(x, y)));
                // Mean, V, H and D may each be off by half a level from rounding, which adds up to
                // 2. A fatal assertion stops at the first bad pixel instead of reporting
                // thousands.
                ASSERT_LE(error, 2) << "pixel " << x << "," << y;
            }
        }
    }
}

// The object's pink ball table, from its bytes.
rig::sensor::ColorTable PinkBallTable() {
    const uint8_t words[3][2][4] = {
        {{0x96, 0xE6, 0x78, 0xBE}, {0xA0, 0xE6, 0x78, 0xBE}},
        {{0x14, 0x5A, 0x55, 0xFF}, {0x14, 0x5A, 0x55, 0xFF}},
        {{0x96, 0xE6, 0x14, 0x5A}, {0xA0, 0xE6, 0x14, 0x5A}},
    };
    rig::sensor::ColorTable table;
    for (int c = 0; c < 3; ++c) {
        rig::sensor::ColorChannel channel;
        channel.bit = static_cast<uint8_t>(1 << c);
        // Entries 0 to 19 take the first set of bounds and 20 to 31 the second. The sets differ
        // only in the Cr minimum of channels 0 and 2, which rises from 0x96 to 0xA0 for brighter
        // samples.
        for (int n = 0; n < 32; ++n)
            for (int b = 0; b < 4; ++b) channel.entries[n][b] = words[c][n < 20 ? 0 : 1][b];
        table.Install(channel);
    }
    return table;
}

TEST(FrameSynthesis, TheTagRowCarriesTheFrameCountersAndTheSharesOfLayerC) {
    const rig::sensor::ColorTable table = PinkBallTable();
    std::vector<int> ballShares;
    for (int64_t index = 0; index < 10; ++index) {
        SCOPED_TRACE("frame " + std::to_string(index));
        std::vector<uint8_t> block;
        rig::sensor::SynthesizeFrame(Scene(index, 320, 240), table, index, &block);
        const LayerAt high = Layer(block, 0), detection = Layer(block, 3);
        // Must hold before the bytes are counted, since the loop below reads layer 3 as one byte
        // per sample with a bit for each channel.
        ASSERT_EQ(detection.format, 20u);
        int counts[8] = {};
        for (uint32_t i = 0; i < detection.width * detection.height; ++i) {
            for (int n = 0; n < 8; ++n) counts[n] += (block.at(detection.offset + i) >> n) & 1;
        }
        // Held as a double so that the share's division below keeps its fraction; integers would
        // cut it off before the rounding.
        const double samples = detection.width * detection.height;
        const size_t tag = high.offset + static_cast<size_t>(high.height - 1) * 6 * high.width;
        EXPECT_EQ(block.at(tag) + 256 * block.at(tag + 1), 2 * (index + 1));
        EXPECT_EQ(testsupport::Word32At(block, 192 + 8), static_cast<uint32_t>(index + 1));
        // The tag stores channels 4 to 7 ahead of 0 to 3, so channel 0's share is at tag + 4 + 4,
        // the byte kept in ballShares.
        const int order[8] = {4, 5, 6, 7, 0, 1, 2, 3};
        for (int i = 0; i < 8; ++i) {
            const int share = static_cast<int>(std::floor(counts[order[i]] * 255 / samples + 0.5));
            EXPECT_EQ(block.at(tag + 4 + i), share) << "channel " << order[i];
        }
        // Without this, a table that detected nothing would pass the share checks with zeros on
        // both sides.
        for (int n = 0; n < 3; ++n) EXPECT_GT(counts[n], 0) << "channel " << n;
        ballShares.push_back(block.at(tag + 8));
    }
    // The ball rolls out of the picture and so takes a smaller share.
    EXPECT_GT(ballShares[0], ballShares[9]);
}

struct Conversion {
    uint8_t r, g, b, y, cr, cb;
};

TEST(FrameSynthesis, ColourConversionInvertsTheObjectsAndRounds) {
    // Worked out by hand, e.g. (10, 250, 30): Y 260.8 / 1.7 = 153.41,
    // Cr 128 + (10 - 153.41) * 128 / 255 = 56.01, Cb 66.05.
    const Conversion rows[] = {
        {200, 100, 50, 124, 166, 91}, {255, 255, 255, 255, 128, 128}, {0, 0, 0, 0, 128, 128},
        {0, 255, 0, 150, 53, 53},     {255, 0, 255, 105, 203, 203},   {10, 250, 30, 153, 56, 66},
    };
    for (const Conversion& row : rows) {
        const rig::sensor::YCrCb got = rig::sensor::RgbToYCrCb(row.r, row.g, row.b);
        // The casts to int print the components as numbers; a uint8_t would be streamed as a
        // character.
        EXPECT_EQ(got.y, row.y) << int(row.r) << "," << int(row.g) << "," << int(row.b);
        EXPECT_EQ(got.cr, row.cr) << int(row.r) << "," << int(row.g) << "," << int(row.b);
        EXPECT_EQ(got.cb, row.cb) << int(row.r) << "," << int(row.g) << "," << int(row.b);
    }
}

TEST(FrameSynthesis, FrameSizesAreMultiplesOfFourFrom16To2048Wide) {
    struct Row {
        int64_t width, height;
        bool valid;
    };
    // Sizes are those of LAYER_H. A multiple of four can be halved twice for LAYER_M and LAYER_L,
    // as 16 x 4 goes to 8 x 2 and 4 x 1. The rows take both limits, the next multiple past them
    // (12 and 2052), and sizes off the multiple (18 and 6).
    const Row rows[] = {{160, 120, true}, {16, 4, true},  {2048, 2048, true}, {12, 8, false},
                        {18, 8, false},   {16, 6, false}, {2052, 8, false},   {16, 2052, false},
                        {0, 0, false},    {16, 0, false}, {-16, 8, false},    {20, 2048, true}};
    for (const Row& row : rows) {
        std::string error;
        EXPECT_EQ(rig::sensor::CheckFrameSize(row.width, row.height, &error), row.valid)
            << row.width << "x" << row.height;
        if (!row.valid) {
            // The message has to begin with the refused size, such as "12x8": find gives 0 only
            // for a match at the very start.
            EXPECT_EQ(error.find(std::to_string(row.width) + "x" + std::to_string(row.height)), 0u)
                << error;
        }
    }
}

}  // namespace
