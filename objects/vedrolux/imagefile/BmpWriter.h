// Writes camera layers, grey buffers and colour detection channels as
// uncompressed 24-bit BMP files, one pixel at a time straight from the data.
#ifndef VEDROLUX_IMAGEFILE_BMPWRITER_H
#define VEDROLUX_IMAGEFILE_BMPWRITER_H

#include <stdint.h>
#include <cstdio>

#include "imagefile/BmpHeaders.h"
#include "intake/OFbkImageVectorData.h"

// Keeps nothing between calls: each Save opens, writes and closes its file
// before it returns. A Save gives true for a file written whole; on false it
// has logged one line (except SaveLayer given LAYER_C) and leaves no
// incomplete file on the medium.
class BmpWriter {
  public:
    // Converts bands Y, Cr and Cb of layer LAYER_H, LAYER_M or LAYER_L to RGB.
    bool SaveLayer(const char* path, const OFbkImageVectorData* data, int layer);
    // Each byte v at pixels + i * (width + skip) + j becomes the pixel v, v, v.
    // With a width or height of 0 no pixel is read and pixels may be null.
    bool SaveGrey(const char* path, const uint8_t* pixels, int32_t width, int32_t height,
                  int32_t skip);
    // Eight black-and-white images of LAYER_C's BAND_CDT, named basePath then
    // the bit number 0 to 7 then ".BMP"; white where that bit is set. Stops
    // at the first file it cannot write. basePath holds at most 122 characters.
    bool SaveChannels(const char* basePath, const OFbkImageVectorData* data);

    // The 14 bytes of the file header.
    void WriteFileHeader(FILE* file, const BmpFileHeader& header);
    // The 40 bytes of the info header, as one block.
    void WriteInfoHeader(FILE* file, const BmpInfoHeader& header);
    void YCrCbToRGB(uint8_t y, uint8_t cr, uint8_t cb, uint8_t& r, uint8_t& g, uint8_t& b);
    // Little-endian, one byte at a time.
    void WriteUInt16(FILE* file, uint16_t value);
    void WriteUInt32(FILE* file, uint32_t value);
};

#endif
