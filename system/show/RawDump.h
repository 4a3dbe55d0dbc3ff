// Decoding a raw dump of LAYER_H, the object's LAYER_H.RAW: no header, for
// each row six sub-rows of `width` bytes, Y, Cr, Cb, V, H and D detail.
// The colour image uses the object's own YCrCb to RGB conversion and the
// double-resolution luminance its own reconstruction, on a frame block
// built around the dump.
#ifndef VEDROLUX_SHOW_RAWDUMP_H
#define VEDROLUX_SHOW_RAWDUMP_H

#include <cstdint>
#include <string>
#include <vector>

#include "follow/FrameTag.h"
#include "pictures/Picture.h"

namespace show {

// Bytes per sample position: six bands.
const int RAW_BANDS = 6;

// The largest dump that can be decoded: it is decoded in a frame block built
// around it, whose data offsets are 32-bit (2^31 - 1 less the 320 bytes of
// header and records). A larger file is refused before it is read.
const uint64_t RAW_DUMP_MAX_BYTES = 2147483327u;

struct RawSize {
    int32_t width;
    int32_t height;
};

// The LAYER_H sizes the camera can produce (multiples of 4, width 16 to
// 2048, height 4 to 2048) whose dump is `length` bytes long, widest first.
std::vector<RawSize> RawSizesFitting(uint64_t length);

// The size of a dump of `length` bytes when it can be told: the one 4:3
// size among those that fit (the shape of the host camera's frames), or
// the only size that fits. False otherwise,
// with a reason that lists the sizes that fit, or says that none does.
bool InferRawSize(uint64_t length, RawSize* size, std::string* error);
// The same, saying in `why` which rule chose the size and among how many.
bool ChooseRawSize(uint64_t length, RawSize* size, std::string* why, std::string* error);

struct RawImages {
    RawSize size = {0, 0};
    pictures::RgbPicture colour;
    // Y, Cr, Cb, V, H, D: width * height bytes each, rows top first.
    std::vector<uint8_t> bands[RAW_BANDS];
    // The rebuilt luminance, 2 * width x 2 * height.
    int32_t rebuiltWidth = 0;
    int32_t rebuiltHeight = 0;
    std::vector<uint8_t> rebuilt;
    // The tag row's information; a dump has no frame number (0 here).
    bool tagRead = false;
    follow::FrameTag tag = {};
};

// The bands' names, in their order in a row.
extern const char* const RAW_BAND_NAMES[RAW_BANDS];

// False with a reason when the dump is not 6 * width * height bytes long
// or the size is out of range.
bool DecodeRawDump(const std::vector<uint8_t>& dump, RawSize size, RawImages* images,
                   std::string* error);

}  // namespace show

#endif
