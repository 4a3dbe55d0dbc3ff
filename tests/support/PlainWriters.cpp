/*
 * Writes uncompressed 24-bit BMP files one pixel at a time. The save functions open each file
 * through the OpenFile they are given, put the 54 header bytes first, then write the rows from the
 * last to the first, as a positive height in the header demands, and pad each row to a multiple of
 * four bytes. Source rows lie width + skip bytes apart.
 */
#include "tests/support/PlainWriters.h"

#include <cstdio>

#include "host/Medium.h"
#include "intake/FbkBandView.h"

// The host links every program with fopen wrapped; this is glibc's.
extern "C" FILE* __real_fopen(const char* path, const char* mode);

namespace testsupport {

FILE* OpenThroughHost(const char* path, const char* mode) { return std::fopen(path, mode); }

FILE* OpenThroughGlibc(const char* path, const char* mode) {
    // __real_fopen bypasses the wrapper, so the path has to be mapped to its host file here.
    return __real_fopen(host::MediumPath(path).c_str(), mode);
}

namespace {

// Low byte first, as BMP wants whatever the machine's byte order; p is a reference, so each call
// moves the caller's cursor on.
void Put16(uint8_t*& p, uint32_t v) {
    *p++ = static_cast<uint8_t>(v);
    *p++ = static_cast<uint8_t>(v >> 8);
}

void Put32(uint8_t*& p, uint32_t v) {
    Put16(p, v & 0xFFFF);
    Put16(p, v >> 16);
}

// Width 5 makes 15 bytes and needs 1 more; width 4 makes 12, where the outer % 4 turns 4 into 0.
int Padding(int32_t width) { return (4 - (3 * width) % 4) % 4; }

// The 54 header bytes of a 24-bit image, then the file is ready for rows.
FILE* OpenWithHeaders(const char* path, int32_t width, int32_t height, OpenFile open) {
    FILE* file = open(path, "w");
    if (file == nullptr) return nullptr;
    // The padding counts: 5 x 2 pixels give (15 + 1) * 2 = 32, and so a file size of 86.
    const uint32_t imageSize = static_cast<uint32_t>(3 * width + Padding(width)) * height;
    uint8_t header[54];
    uint8_t* p = header;
    *p++ = 'B';
    *p++ = 'M';
    Put32(p, 54 + imageSize);
    Put32(p, 0);
    Put32(p, 54);
    Put32(p, 40);
    Put32(p, static_cast<uint32_t>(width));
    Put32(p, static_cast<uint32_t>(height));
    Put16(p, 1);
    Put16(p, 24);
    Put32(p, 0);
    Put32(p, imageSize);
    Put32(p, 5706);
    Put32(p, 5706);
    Put32(p, 0);
    Put32(p, 0);
    std::fwrite(header, 1, sizeof header, file);
    return file;
}

const uint8_t ZEROS[3] = {0, 0, 0};

}  // namespace

bool PlainSaveLayer(const char* path, const OFbkImageVectorData* data, int layer, OpenFile open) {
    FbkBandView y = BandView(data, layer, BAND_Y);
    FbkBandView cr = BandView(data, layer, BAND_CR);
    FbkBandView cb = BandView(data, layer, BAND_CB);
    FILE* file = OpenWithHeaders(path, y.width, y.height, open);
    if (file == nullptr) return false;
    for (int32_t i = y.height - 1; i >= 0; --i) {
        for (int32_t j = 0; j < y.width; ++j) {
            uint8_t bgr[3];
            // BMP stores blue first, so red goes to bgr[2] and blue to bgr[0]. Each band steps by
            // its own width and skip, but the loops follow Y, so Cr and Cb must be at least as
            // large.
            PlainYCrCbToRGB(y.pointer[i * (y.width + y.skip) + j],
                            cr.pointer[i * (cr.width + cr.skip) + j],
                            cb.pointer[i * (cb.width + cb.skip) + j], bgr[2], bgr[1], bgr[0]);
            std::fwrite(bgr, 1, 3, file);
        }
        if (Padding(y.width) > 0) std::fwrite(ZEROS, 1, Padding(y.width), file);
    }
    std::fclose(file);
    return true;
}

bool PlainSaveGrey(const char* path, const uint8_t* pixels, int32_t width, int32_t height,
                   int32_t skip, OpenFile open) {
    FILE* file = OpenWithHeaders(path, width, height, open);
    if (file == nullptr) return false;
    for (int32_t i = height - 1; i >= 0; --i) {
        for (int32_t j = 0; j < width; ++j) {
            uint8_t v = pixels[i * (width + skip) + j];
            uint8_t bgr[3] = {v, v, v};
            std::fwrite(bgr, 1, 3, file);
        }
        if (Padding(width) > 0) std::fwrite(ZEROS, 1, Padding(width), file);
    }
    std::fclose(file);
    return true;
}

bool PlainSaveChannels(const char* basePath, const OFbkImageVectorData* data, OpenFile open) {
    static const uint8_t WHITE[3] = {255, 255, 255};
    static const uint8_t BLACK[3] = {0, 0, 0};
    FbkBandView cdt = BandView(data, LAYER_C, BAND_CDT);
    // One file per bit: a sample of 0x28 is white in files 3 and 5 and black in the other six. A
    // file that cannot be opened ends the loop, leaving the earlier ones written.
    for (int bit = 0; bit < 8; ++bit) {
        char name[128];
        std::snprintf(name, sizeof name, "%s%d.BMP", basePath, bit);
        FILE* file = OpenWithHeaders(name, cdt.width, cdt.height, open);
        if (file == nullptr) return false;
        const uint8_t mask = static_cast<uint8_t>(1 << bit);
        for (int32_t i = cdt.height - 1; i >= 0; --i) {
            for (int32_t j = 0; j < cdt.width; ++j) {
                if ((cdt.pointer[i * (cdt.width + cdt.skip) + j] & mask) != 0) {
                    std::fwrite(WHITE, 1, 3, file);
                } else {
                    std::fwrite(BLACK, 1, 3, file);
                }
            }
            if (Padding(cdt.width) > 0) std::fwrite(ZEROS, 1, Padding(cdt.width), file);
        }
        std::fclose(file);
    }
    return true;
}

}  // namespace testsupport
