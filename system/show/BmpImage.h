// The object's BMP files read back for the report, and images put into BMP
// bytes when no PNG encoder is built in.
#ifndef VEDROLUX_SHOW_BMPIMAGE_H
#define VEDROLUX_SHOW_BMPIMAGE_H

#include <cstdint>
#include <string>
#include <vector>

#include "pictures/Picture.h"

namespace show {

// An uncompressed 24-bit BMP, rows bottom-up or top-down. A width or height
// of 0 gives an empty picture. False with a reason for anything else or a
// file shorter than its rows.
bool ReadBmp24(const std::vector<uint8_t>& bytes, pictures::RgbPicture* picture, std::string* error);

// 8-bit rows, top first, of 1 (grey) or 3 (R, G, B) channels, as the bytes
// of a 24-bit BMP file (2835 pixels a metre). The report embeds these in a
// build without libpng. It is not the object's BmpWriter, which streams a
// frame's layer to a file on the medium (5706 a metre): that writer reads
// bands of a block and writes as it goes, where the report holds decoded
// pictures in memory, and the object is not to grow an in-memory encoder
// for the host's sake.
std::vector<uint8_t> EncodeBmp24(const uint8_t* pixels, int32_t width, int32_t height,
                                 int channels);

}  // namespace show

#endif
