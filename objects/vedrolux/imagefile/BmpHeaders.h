// The two header records of a 24-bit BMP file and how they are filled.
#ifndef VEDROLUX_IMAGEFILE_BMPHEADERS_H
#define VEDROLUX_IMAGEFILE_BMPHEADERS_H

#include <stddef.h>
#include <stdint.h>

// A number kept as its little-endian bytes, so a record of these has the
// file's layout in memory whatever the host's byte order and alignment.
template <typename T>
struct LittleEndian {
    uint8_t bytes[sizeof(T)];

    void Set(T value) {
        uint64_t v = static_cast<uint64_t>(value);
        for (size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<uint8_t>(v >> (8 * i));
    }
    T Get() const {
        uint64_t v = 0;
        for (size_t i = 0; i < sizeof(T); ++i) v |= static_cast<uint64_t>(bytes[i]) << (8 * i);
        return static_cast<T>(v);
    }
};

// Bytes 0 to 13 of the file; written field by field, so its memory layout is free.
struct BmpFileHeader {
    char bfType[2];
    uint32_t bfSize;
    uint16_t bfReserved1;
    uint16_t bfReserved2;
    uint32_t bfOffBits;
};

// Bytes 14 to 53 of the file exactly as they lie there: written as one block.
struct BmpInfoHeader {
    LittleEndian<uint32_t> biSize;
    LittleEndian<int32_t> biWidth;
    LittleEndian<int32_t> biHeight;
    LittleEndian<uint16_t> biPlanes;
    LittleEndian<uint16_t> biBitCount;
    LittleEndian<uint32_t> biCompression;
    LittleEndian<uint32_t> biSizeImage;
    LittleEndian<int32_t> biXPelsPerMeter;
    LittleEndian<int32_t> biYPelsPerMeter;
    LittleEndian<uint32_t> biClrUsed;
    LittleEndian<uint32_t> biClrImportant;
};

// A check the compiler makes: an array of -1 elements does not compile.
#define BMP_LAYOUT_CHECK(name, condition) typedef char name[(condition) ? 1 : -1]
BMP_LAYOUT_CHECK(BmpInfoHeaderIs40Bytes, sizeof(BmpInfoHeader) == 40);
BMP_LAYOUT_CHECK(BiWidthAtFileByte18, offsetof(BmpInfoHeader, biWidth) == 4);
BMP_LAYOUT_CHECK(BiPlanesAtFileByte26, offsetof(BmpInfoHeader, biPlanes) == 12);
BMP_LAYOUT_CHECK(BiBitCountAtFileByte28, offsetof(BmpInfoHeader, biBitCount) == 14);
BMP_LAYOUT_CHECK(BiSizeImageAtFileByte34, offsetof(BmpInfoHeader, biSizeImage) == 20);
BMP_LAYOUT_CHECK(BiXPelsPerMeterAtFileByte38, offsetof(BmpInfoHeader, biXPelsPerMeter) == 24);
BMP_LAYOUT_CHECK(BiClrImportantAtFileByte50, offsetof(BmpInfoHeader, biClrImportant) == 36);
#undef BMP_LAYOUT_CHECK

// 14 bytes of file header and 40 of info header; no colour table follows.
const uint32_t BMP_HEADERS_SIZE = 54;
const uint32_t BMP_INFO_HEADER_SIZE = 40;
// 5706 pixels per metre: 145 dots per inch.
const int32_t BMP_PELS_PER_METER = 5706;

// Zero bytes that end a row of `width` pixels: rows are whole 32-bit words.
int32_t BmpRowPadding(int32_t width);

// Fills both records for a 24-bit image of width x height. False, with the
// records untouched, when either is negative or when the pixel bytes or the
// file size do not fit the headers' 32-bit fields.
bool FillBmpHeaders(int32_t width, int32_t height, BmpFileHeader& file, BmpInfoHeader& info);

#endif
