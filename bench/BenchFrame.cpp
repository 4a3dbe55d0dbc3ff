/*
 * Builds a whole camera block in one byte vector: the layer records first, then the sample data of
 * four layers. The constructor lays out the offsets, sizes the vector once, then writes each
 * record and fills its data from Smooth or from Noise. Nothing depends on time or outside state,
 * so equal arguments give equal bytes.
 */
#include "bench/BenchFrame.h"

#include <cstdio>

#include "files/Bytes.h"

namespace bench {

namespace {

void PutWord(std::vector<uint8_t>& bytes, size_t offset, int32_t value) {
    files::StoreLittle32(&bytes[offset], static_cast<uint32_t>(value));
}

// xorshift64: the same noise on every run.
class Noise {
  public:
    // The shifts and xors never turn a non-zero state into zero, where it would stay for good, so
    // the starting value must not be zero.
    uint8_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<uint8_t>(state_ >> 24);
    }

  private:
    uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

struct Shape {
    int32_t format;
    int32_t width;
    int32_t height;
    int32_t bands;
};

// Band `band` of a smooth picture at (x, y) of a w x h layer: luminance and
// chroma ramps that cross the clipping limits once per row, detail bands
// near 128, colour detection bits set over whole strips.
uint8_t Smooth(int32_t format, int band, int32_t x, int32_t y, int32_t w, int32_t h) {
    // u and v run from 0 to 1 across the layer; a layer one sample wide or high gets 0 instead of
    // a division by zero.
    const double u = w > 1 ? static_cast<double>(x) / (w - 1) : 0.0;
    const double v = h > 1 ? static_cast<double>(y) / (h - 1) : 0.0;
    if (format == LAYER_FORMAT_CDT) {
        // Channel bit k over the strip of columns k/8 to 1 and rows v/2 on.
        int bits = 0;
        // At u = 0.5 and v = 0.25 both conditions hold for k = 0 to 4, which gives 0x1F.
        for (int k = 0; k < 8; ++k)
            if (u >= k / 8.0 && v >= k / 16.0) bits |= 1 << k;
        return static_cast<uint8_t>(bits);
    }
    switch (band) {
        case 0:
            // Runs from 20 at the top left to 235 at the bottom right, so the cast to a byte
            // cannot overflow.
            return static_cast<uint8_t>(20 + 215 * (0.5 * u + 0.5 * v));
        case 1:
            return static_cast<uint8_t>(255 * u);
        case 2:
            return static_cast<uint8_t>(255 * (1.0 - v));
        default:
            return static_cast<uint8_t>(120 + 16 * u);
    }
}

}  // namespace

const char* PictureName(Picture picture) { return picture == Picture::SMOOTH ? "smooth" : "noisy"; }

std::string SizeName(int32_t width, int32_t height) {
    char text[32];
    std::snprintf(text, sizeof text, "%dx%d", width, height);
    return text;
}

BenchFrame::BenchFrame(int32_t width, int32_t height, Picture picture, uint32_t frameNumber)
    : width_(width), height_(height) {
    const Shape shapes[LAYER_COUNT] = {
        {LAYER_FORMAT_YCRCB_DETAIL, width, height, 6},
        {LAYER_FORMAT_YCRCB, width / 2, height / 2, 3},
        {LAYER_FORMAT_YCRCB, width / 4, height / 4, 3},
        {LAYER_FORMAT_CDT, width / 2, height / 2, 1},
    };
    // At 640x480 the layers take 1843200, 230400, 57600 and 76800 bytes, 2208000 after the
    // records.
    size_t offset = FBK_RECORDS_END;
    size_t offsets[LAYER_COUNT];
    for (int layer = 0; layer < LAYER_COUNT; ++layer) {
        offsets[layer] = offset;
        offset +=
            static_cast<size_t>(shapes[layer].bands) * shapes[layer].width * shapes[layer].height;
    }
    // The full size is set before data pointers are taken, since growing the vector later would
    // leave them dangling. Fields not written below stay zero.
    bytes_.assign(offset, 0);
    // One generator runs on through all layers, so changing the loop order changes every noisy
    // picture.
    Noise noise;
    for (int layer = 0; layer < LAYER_COUNT; ++layer) {
        const Shape& s = shapes[layer];
        const size_t record = FBK_HEADER_SIZE + static_cast<size_t>(FBK_LAYER_INFO_SIZE) * layer;
        PutWord(bytes_, record + FBK_INFO_FORMAT, s.format);
        PutWord(bytes_, record + FBK_INFO_FRAME_NUMBER, static_cast<int32_t>(frameNumber));
        PutWord(bytes_, record + FBK_INFO_DATA_OFFSET, static_cast<int32_t>(offsets[layer]));
        PutWord(bytes_, record + FBK_INFO_WIDTH, s.width);
        PutWord(bytes_, record + FBK_INFO_HEIGHT, s.height);
        uint8_t* data = bytes_.data() + offsets[layer];
        // Rows hold their bands one after another: in LAYER_H at width 640, band 1 of row 0 starts
        // at byte 640 and row 1 at byte 3840.
        for (int32_t y = 0; y < s.height; ++y)
            for (int band = 0; band < s.bands; ++band)
                for (int32_t x = 0; x < s.width; ++x)
                    *data++ = picture == Picture::NOISY
                                  ? noise.Next()
                                  : Smooth(s.format, band, x, y, s.width, s.height);
    }
}

}  // namespace bench
