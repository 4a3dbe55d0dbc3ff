// How the emulated image sensor makes an OFbkImageVectorData block from an
// RGB picture of twice its LAYER_H size: the colour conversion, the detail
// layer and its luminance detail bands, the two smaller layers, the colour
// detection layer through the installed table, and the tag row.
#ifndef VEDROLUX_RIG_SENSOR_FRAMESYNTHESIS_H
#define VEDROLUX_RIG_SENSOR_FRAMESYNTHESIS_H

#include <cstdint>
#include <string>
#include <vector>

#include "pictures/Picture.h"
#include "rig/sensor/ColorTable.h"

namespace rig::sensor {

// The size of LAYER_H; the picture a frame is made from is twice as wide
// and twice as high.
struct FrameSize {
    int32_t width;
    int32_t height;
};
const FrameSize DEFAULT_FRAME_SIZE = {160, 120};
// Multiples of 4 so that LAYER_L has whole samples; 16 wide at least so that
// the tag row holds its 12 bytes.
const int32_t FRAME_SIZE_STEP = 4;
const int32_t FRAME_MIN_WIDTH = 16;
const int32_t FRAME_MAX_SIDE = 2048;

// False with a reason unless width and height are multiples of 4, the width
// at least 16 and both at most 2048.
bool CheckFrameSize(int64_t width, int64_t height, std::string* error);

// The bytes of the block SynthesizeFrame makes for a LAYER_H of `size`:
// the header, the four layer records and the layers' data. The largest,
// 2048 x 2048, is 30 146 880 bytes: 320 + 6 x 2048 x 2048 (LAYER_H) +
// 3 x 1024 x 1024 (LAYER_M) + 3 x 512 x 512 (LAYER_L) + 1024 x 1024 (LAYER_C).
size_t FrameBlockBytes(FrameSize size);

// The frame number of the frame delivered after `frameIndex` others: 1, 2, 3...
uint32_t FrameNumberOf(int64_t frameIndex);
// Its field counter: two interlaced fields per frame, so 2, 4, 6..., kept to
// the 16 bits of the tag row.
uint16_t FieldCounterOf(int64_t frameIndex);

struct YCrCb {
    uint8_t y;
    uint8_t cr;
    uint8_t cb;
};
// The exact inverse of the object's YCrCb to RGB conversion, rounded to
// nearest and clipped: Y = (0.51 R + G + 0.19 B) / 1.7,
// Cr = 128 + (R - Y) * 128 / 255, Cb = 128 + (B - Y) * 128 / 255.
YCrCb RgbToYCrCb(uint8_t r, uint8_t g, uint8_t b);
// Its Y alone, by the same doubles.
uint8_t LuminanceOf(uint8_t r, uint8_t g, uint8_t b);

// A channel's frequency in the tag row: the share of LAYER_C samples with
// its bit, times 255, rounded to nearest.
uint8_t ColorFrequency(int64_t count, int64_t samples);

// Makes the block of the frame delivered after `frameIndex` others from a
// picture of 2 * width x 2 * height, classifying LAYER_C with `table`.
void SynthesizeFrame(const pictures::RgbPicture& picture, const ColorTable& table,
                     int64_t frameIndex, std::vector<uint8_t>* block);

// Gives a block SynthesizeFrame made for a LAYER_H of `size` the numbers of
// the frame delivered after `frameIndex` others: its frame numbers and the
// tag row's field counter, all of the block that depends on the index.
void RenumberFrame(FrameSize size, int64_t frameIndex, std::vector<uint8_t>* block);

}  // namespace rig::sensor

#endif
