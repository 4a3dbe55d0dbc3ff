#include "rig/sensor/FrameSynthesis.h"

#include <cassert>
#include <cmath>
#include <cstring>

#include "files/Bytes.h"
#include "rig/sensor/SynthesisRows.h"

namespace rig::sensor {

namespace {

// The block's layout as the platform writes it, stated here apart from the
// object's declarations of it (intake/OFbkImageVectorData.h) on purpose:
// the host plays the platform, and a writer that shared the reader's
// offsets would repeat any mistake in them, so that every test of the
// object passed on a layout no camera writes. tests/support/FbkBuilder is a
// third, independent writer for the tests.
const int32_t HEADER_BYTES = 192;
const int32_t RECORD_BYTES = 32;
const int LAYERS = 4;
const int32_t FORMAT_YCRCB = 19;
const int32_t FORMAT_CDT = 20;
const int32_t FORMAT_YCRCB_DETAIL = 24;
// Sub-rows of a row, in order.
const int SUB_Y = 0;
const int SUB_CR = 1;
const int SUB_CB = 2;
const int SUB_CDT = 0;

// Record fields; 4 and 28 are the platform's own and left 0.
const int RECORD_FORMAT = 0;
const int RECORD_FRAME_NUMBER = 8;
const int RECORD_DATA_OFFSET = 12;
const int RECORD_DATA_BYTES = 16;
const int RECORD_WIDTH = 20;
const int RECORD_HEIGHT = 24;
// The host's bookkeeping in the block header; the rest of it is 0.
const int HEADER_BLOCK_BYTES = 0;
const int HEADER_FRAME_NUMBER = 4;
const int HEADER_LAYERS = 8;
// Tag row bytes: field counter at 0 and 1, colour frequencies from 4, of
// channels 4 to 7 and then 0 to 3.
const int TAG_FIELD_COUNTER = 0;
const int TAG_FREQUENCIES = 4;
const int TAG_BYTES = 12;
const int TAG_CHANNEL_ORDER[8] = {4, 5, 6, 7, 0, 1, 2, 3};

struct Layer {
    int32_t format;
    int32_t width;
    int32_t height;
    int32_t bands;
    size_t offset;

    size_t Bytes() const { return static_cast<size_t>(bands) * width * height; }
};

struct Frame {
    Layer layers[LAYERS];
    size_t total;
};

Frame Layout(FrameSize size) {
    Frame frame;
    frame.layers[0] = Layer{FORMAT_YCRCB_DETAIL, size.width, size.height, 6, 0};
    frame.layers[1] = Layer{FORMAT_YCRCB, size.width / 2, size.height / 2, 3, 0};
    frame.layers[2] = Layer{FORMAT_YCRCB, size.width / 4, size.height / 4, 3, 0};
    frame.layers[3] = Layer{FORMAT_CDT, size.width / 2, size.height / 2, 1, 0};
    size_t offset = HEADER_BYTES + LAYERS * RECORD_BYTES;
    for (Layer& layer : frame.layers) {
        layer.offset = offset;
        offset += layer.Bytes();
    }
    frame.total = offset;
    return frame;
}

void PutWord(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    files::StoreLittle32(&bytes[offset], value);
}

uint8_t Clip(int64_t value) {
    return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

// std::floor without the C library's call: the conversions give values far
// inside +-2^52, where truncation and one step down for a negative
// fraction is exact.
double Floor(double value) {
    const double truncated = static_cast<double>(static_cast<int64_t>(value));
    return truncated > value ? truncated - 1 : truncated;
}

uint8_t RoundClip(double value) { return Clip(static_cast<int64_t>(Floor(value + 0.5))); }

// The sample of sub-row `sub` at column x of row y of the layer.
uint8_t& Sample(std::vector<uint8_t>& block, const Layer& layer, int sub, int32_t x, int32_t y) {
    return block[layer.offset + (static_cast<size_t>(y) * layer.bands + sub) * layer.width + x];
}

}  // namespace

uint8_t ColorFrequency(int64_t count, int64_t samples) {
    return static_cast<uint8_t>((2 * 255 * count + samples) / (2 * samples));
}

bool CheckFrameSize(int64_t width, int64_t height, std::string* error) {
    std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (width <= 0 || height <= 0 || width % FRAME_SIZE_STEP != 0 ||
        height % FRAME_SIZE_STEP != 0) {
        *error = size + ": width and height must be positive multiples of 4";
        return false;
    }
    if (width < FRAME_MIN_WIDTH) {
        *error = size + ": the width must be at least 16";
        return false;
    }
    if (width > FRAME_MAX_SIDE || height > FRAME_MAX_SIDE) {
        *error = size + ": width and height must be at most 2048";
        return false;
    }
    return true;
}

size_t FrameBlockBytes(FrameSize size) { return Layout(size).total; }

uint32_t FrameNumberOf(int64_t frameIndex) { return static_cast<uint32_t>(frameIndex + 1); }

uint16_t FieldCounterOf(int64_t frameIndex) {
    return static_cast<uint16_t>(2u * FrameNumberOf(frameIndex));
}

namespace {

double Luminance(uint8_t r, uint8_t g, uint8_t b) { return (0.51 * r + g + 0.19 * b) / 1.7; }

}  // namespace

uint8_t LuminanceOf(uint8_t r, uint8_t g, uint8_t b) { return RoundClip(Luminance(r, g, b)); }

YCrCb RgbToYCrCb(uint8_t r, uint8_t g, uint8_t b) {
    const double y = Luminance(r, g, b);
    const double cr = 128.0 + (r - y) * 128.0 / 255.0;
    const double cb = 128.0 + (b - y) * 128.0 / 255.0;
    return YCrCb{RoundClip(y), RoundClip(cr), RoundClip(cb)};
}

namespace {

void WriteRecords(std::vector<uint8_t>& block, const Frame& frame, uint32_t frameNumber) {
    PutWord(block, HEADER_BLOCK_BYTES, static_cast<uint32_t>(frame.total));
    PutWord(block, HEADER_FRAME_NUMBER, frameNumber);
    PutWord(block, HEADER_LAYERS, LAYERS);
    for (int k = 0; k < LAYERS; ++k) {
        const Layer& layer = frame.layers[k];
        const size_t record = HEADER_BYTES + RECORD_BYTES * k;
        PutWord(block, record + RECORD_FORMAT, static_cast<uint32_t>(layer.format));
        PutWord(block, record + RECORD_FRAME_NUMBER, frameNumber);
        PutWord(block, record + RECORD_DATA_OFFSET, static_cast<uint32_t>(layer.offset));
        PutWord(block, record + RECORD_DATA_BYTES, static_cast<uint32_t>(layer.Bytes()));
        PutWord(block, record + RECORD_WIDTH, static_cast<uint32_t>(layer.width));
        PutWord(block, record + RECORD_HEIGHT, static_cast<uint32_t>(layer.height));
    }
}

// The tag row takes the place of the first samples of LAYER_H's last
// luminance row: the field counter and each channel's share of the samples.
void WriteTagRow(std::vector<uint8_t>& block, const Layer& high, int64_t frameIndex,
                 const int64_t (&counts)[8], int64_t samples) {
    uint8_t* tag = &Sample(block, high, SUB_Y, 0, high.height - 1);
    for (int i = 0; i < TAG_BYTES; ++i) tag[i] = 0;
    const uint16_t fieldCounter = FieldCounterOf(frameIndex);
    tag[TAG_FIELD_COUNTER] = static_cast<uint8_t>(fieldCounter & 0xFF);
    tag[TAG_FIELD_COUNTER + 1] = static_cast<uint8_t>(fieldCounter >> 8);
    for (int i = 0; i < 8; ++i) {
        tag[TAG_FREQUENCIES + i] = ColorFrequency(counts[TAG_CHANNEL_ORDER[i]], samples);
    }
}

// LAYER_H a row of samples at a time (SynthesisRows): each sample stands
// for a 2 x 2 block of the picture, whose luminance its mean and three
// details rebuild: UL = Y-V-H+D, UR = Y-V+H-D, LL = Y+V-H-D, LR = Y+V+H+D.
void FillHighLayer(std::vector<uint8_t>& block, const Layer& high,
                   const pictures::RgbPicture& picture) {
    // The conversions of the picture's two rows of a row of samples: Y, Cr
    // and Cb of the upper row, then of the lower.
    const size_t pixels = static_cast<size_t>(picture.width);
    std::vector<uint8_t> conversions(6 * pixels);
    uint8_t* converted[6];
    for (int i = 0; i < 6; ++i) converted[i] = conversions.data() + i * pixels;
    for (int32_t y = 0; y < high.height; ++y) {
        for (int half = 0; half < 2; ++half)
            ConvertRow(picture.Pixel(0, 2 * y + half), pixels, converted[3 * half],
                       converted[3 * half + 1], converted[3 * half + 2]);
        const ConvertedRows rows = {{converted[0], converted[3]},
                                    {converted[1], converted[4]},
                                    {converted[2], converted[5]}};
        HighLayerRow(rows, static_cast<size_t>(high.width), &Sample(block, high, SUB_Y, 0, y));
    }
}

// Each sample of the Y, Cr and Cb sub-rows of `to` is the mean of a 2 x 2
// block of `from`.
void HalveInto(std::vector<uint8_t>& block, const Layer& from, const Layer& to) {
    for (int32_t y = 0; y < to.height; ++y)
        for (int sub : {SUB_Y, SUB_CR, SUB_CB})
            HalveRow(&Sample(block, from, sub, 0, 2 * y), &Sample(block, from, sub, 0, 2 * y + 1),
                     static_cast<size_t>(to.width), &Sample(block, to, sub, 0, y));
}

// LAYER_C: LAYER_M's samples through the table; adds each channel's matches
// to `counts`, counted by detection byte and added up by bit once.
void DetectColours(std::vector<uint8_t>& block, const Layer& middle, const Layer& detection,
                   const ColorTable& table, int64_t (&counts)[8]) {
    int64_t bytes[256] = {};
    for (int32_t y = 0; y < detection.height; ++y) {
        const uint8_t* ys = &Sample(block, middle, SUB_Y, 0, y);
        const uint8_t* crs = &Sample(block, middle, SUB_CR, 0, y);
        const uint8_t* cbs = &Sample(block, middle, SUB_CB, 0, y);
        uint8_t* bits = &Sample(block, detection, SUB_CDT, 0, y);
        for (int32_t x = 0; x < detection.width; ++x) {
            bits[x] = table.Classify(ys[x], crs[x], cbs[x]);
            ++bytes[bits[x]];
        }
    }
    for (int v = 1; v < 256; ++v)
        for (int n = 0; n < 8; ++n)
            if ((v >> n) & 1) counts[n] += bytes[v];
}

}  // namespace

void SynthesizeFrame(const pictures::RgbPicture& picture, const ColorTable& table,
                     int64_t frameIndex, std::vector<uint8_t>* out) {
    const FrameSize size{picture.width / 2, picture.height / 2};
    std::string invalid;
    assert(CheckFrameSize(size.width, size.height, &invalid) && picture.width == 2 * size.width &&
           picture.height == 2 * size.height);
    const Frame frame = Layout(size);
    std::vector<uint8_t>& block = *out;
    // A block of the frame's size (the camera's of the frame before) has
    // only its header cleared: the layers are written whole.
    if (block.size() == frame.total)
        std::memset(block.data(), 0, frame.layers[0].offset);
    else
        block.assign(frame.total, 0);
    WriteRecords(block, frame, FrameNumberOf(frameIndex));
    FillHighLayer(block, frame.layers[0], picture);
    HalveInto(block, frame.layers[0], frame.layers[1]);
    HalveInto(block, frame.layers[1], frame.layers[2]);
    const Layer& detection = frame.layers[3];
    int64_t counts[8] = {};
    DetectColours(block, frame.layers[1], detection, table, counts);
    WriteTagRow(block, frame.layers[0], frameIndex, counts,
                static_cast<int64_t>(detection.width) * detection.height);
}

void RenumberFrame(FrameSize size, int64_t frameIndex, std::vector<uint8_t>* out) {
    const Frame frame = Layout(size);
    std::vector<uint8_t>& block = *out;
    assert(block.size() == frame.total);
    const uint32_t frameNumber = FrameNumberOf(frameIndex);
    PutWord(block, HEADER_FRAME_NUMBER, frameNumber);
    for (int k = 0; k < LAYERS; ++k)
        PutWord(block, HEADER_BYTES + RECORD_BYTES * k + RECORD_FRAME_NUMBER, frameNumber);
    const Layer& high = frame.layers[0];
    uint8_t* tag = &Sample(block, high, SUB_Y, 0, high.height - 1);
    const uint16_t fieldCounter = FieldCounterOf(frameIndex);
    tag[TAG_FIELD_COUNTER] = static_cast<uint8_t>(fieldCounter & 0xFF);
    tag[TAG_FIELD_COUNTER + 1] = static_cast<uint8_t>(fieldCounter >> 8);
}

}  // namespace rig::sensor
