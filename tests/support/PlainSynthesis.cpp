#include "tests/support/PlainSynthesis.h"

#include "rig/sensor/FrameSynthesis.h"
#include "tests/support/FbkBuilder.h"

namespace testsupport {

namespace {

// Sub-rows of a row, in order; detail samples are stored with 128 added.
const int SUB_Y = 0;
const int SUB_CR = 1;
const int SUB_CB = 2;
const int SUB_VDETAIL = 3;
const int SUB_HDETAIL = 4;
const int SUB_DDETAIL = 5;
const int64_t DETAIL_ZERO = 128;
// The tag row's colour frequencies, from its byte 4: channels 4 to 7, then 0 to 3.
const int TAG_CHANNEL_ORDER[8] = {4, 5, 6, 7, 0, 1, 2, 3};

uint8_t Clip(int64_t value) {
    return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

// value / 4 rounded to nearest, halves upward.
int64_t RoundQuarter(int64_t value) {
    const int64_t shifted = value + 2;
    return shifted >= 0 ? shifted / 4 : -((-shifted + 3) / 4);
}

}  // namespace

std::vector<uint8_t> SynthesizeFramePlainly(const pictures::RgbPicture& picture,
                                            const rig::sensor::ColorTable& table,
                                            int64_t frameIndex) {
    const int32_t width = picture.width / 2, height = picture.height / 2;
    const uint32_t frameNumber = rig::sensor::FrameNumberOf(frameIndex);
    FbkBuilder block = FbkBuilder::Standard(width, height, frameNumber);
    std::vector<uint8_t>& bytes = block.Bytes();
    // The header's block size, frame number and layer count, and each
    // record's data size.
    PutWord(bytes, 0, static_cast<int32_t>(bytes.size()));
    PutWord(bytes, 4, static_cast<int32_t>(frameNumber));
    PutWord(bytes, 8, 4);
    const int bands[4] = {6, 3, 3, 1};
    const int32_t widths[4] = {width, width / 2, width / 4, width / 2};
    const int32_t heights[4] = {height, height / 2, height / 4, height / 2};
    for (int k = 0; k < 4; ++k) block.SetRecordWord(k, 16, bands[k] * widths[k] * heights[k]);

    // LAYER_H: each sample stands for a 2 x 2 block of the picture, whose
    // luminance its mean and three details rebuild:
    // UL = Y-V-H+D, UR = Y-V+H-D, LL = Y+V-H-D, LR = Y+V+H+D.
    auto convert = [&picture](int32_t x, int32_t y) {
        const uint8_t* rgb = picture.Pixel(x, y);
        return rig::sensor::RgbToYCrCb(rgb[0], rgb[1], rgb[2]);
    };
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const rig::sensor::YCrCb ul = convert(2 * x, 2 * y), ur = convert(2 * x + 1, 2 * y);
            const rig::sensor::YCrCb ll = convert(2 * x, 2 * y + 1),
                                     lr = convert(2 * x + 1, 2 * y + 1);
            const int64_t a = ul.y, b = ur.y, c = ll.y, d = lr.y;
            block.At(0, SUB_Y, x, y) = Clip(RoundQuarter(a + b + c + d));
            block.At(0, SUB_CR, x, y) = Clip(RoundQuarter(ul.cr + ur.cr + ll.cr + lr.cr));
            block.At(0, SUB_CB, x, y) = Clip(RoundQuarter(ul.cb + ur.cb + ll.cb + lr.cb));
            block.At(0, SUB_VDETAIL, x, y) = Clip(RoundQuarter(c + d - a - b) + DETAIL_ZERO);
            block.At(0, SUB_HDETAIL, x, y) = Clip(RoundQuarter(b + d - a - c) + DETAIL_ZERO);
            block.At(0, SUB_DDETAIL, x, y) = Clip(RoundQuarter(a + d - b - c) + DETAIL_ZERO);
        }
    }
    // LAYER_M and LAYER_L: each Y, Cr and Cb sample the mean of a 2 x 2
    // block of the layer above.
    for (int to = 1; to <= 2; ++to)
        for (int32_t y = 0; y < heights[to]; ++y)
            for (int32_t x = 0; x < widths[to]; ++x)
                for (int sub : {SUB_Y, SUB_CR, SUB_CB})
                    block.At(to, sub, x, y) =
                        Clip(RoundQuarter(block.At(to - 1, sub, 2 * x, 2 * y) +
                                          block.At(to - 1, sub, 2 * x + 1, 2 * y) +
                                          block.At(to - 1, sub, 2 * x, 2 * y + 1) +
                                          block.At(to - 1, sub, 2 * x + 1, 2 * y + 1)));
    // LAYER_C: LAYER_M's samples through the table, each channel's matches
    // counted.
    int64_t counts[8] = {};
    for (int32_t y = 0; y < heights[3]; ++y) {
        for (int32_t x = 0; x < widths[3]; ++x) {
            const uint8_t bits = table.ClassifyPlainly(
                block.At(1, SUB_Y, x, y), block.At(1, SUB_CR, x, y), block.At(1, SUB_CB, x, y));
            block.At(3, 0, x, y) = bits;
            for (int n = 0; n < 8; ++n) counts[n] += (bits >> n) & 1;
        }
    }
    // The tag row over the first 12 samples of LAYER_H's last luminance
    // row: the field counter, two bytes of 0, each channel's share.
    uint8_t frequencies[8];
    for (int i = 0; i < 8; ++i)
        frequencies[i] = rig::sensor::ColorFrequency(counts[TAG_CHANNEL_ORDER[i]],
                                                     static_cast<int64_t>(widths[3]) * heights[3]);
    block.SetTag(rig::sensor::FieldCounterOf(frameIndex), frequencies);
    block.At(0, SUB_Y, 2, height - 1) = 0;
    block.At(0, SUB_Y, 3, height - 1) = 0;
    return bytes;
}

}  // namespace testsupport
