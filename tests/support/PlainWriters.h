// The reference the writers are held to, by the tests byte for byte and by
// the benchmarks for speed: the plainest reading of each writer's algorithm
// (one conversion and one three-byte write per pixel, clipping as the
// obvious comparisons), written apart from the object's code. Every file
// that includes it is compiled with -ffp-contract=off, as the object is:
// the conversion's order of operations is binding.
#ifndef VEDROLUX_TESTS_SUPPORT_PLAINWRITERS_H
#define VEDROLUX_TESTS_SUPPORT_PLAINWRITERS_H

#include <cstdint>
#include <cstdio>

#include "intake/OFbkImageVectorData.h"

namespace testsupport {

inline uint8_t PlainClip(double value) {
    if (value > 255.0) return 255;
    if (value < 0.0) return 0;
    return static_cast<uint8_t>(value);
}

// The colour conversion read plainly, double precision in the given order;
// inline, like the writers' own.
inline void PlainYCrCbToRGB(uint8_t y, uint8_t cr, uint8_t cb, uint8_t& r, uint8_t& g, uint8_t& b) {
    double yy = y / 255.0;
    double crr = (cr - 128) * 0.0078125;
    double cbb = (cb - 128) * 0.0078125;
    r = PlainClip((yy + crr) * 255.0);
    g = PlainClip(((yy - crr * 0.51) - cbb * 0.19) * 255.0);
    b = PlainClip((yy + cbb) * 255.0);
}

// How a plain writer opens its file: the host's fopen (the medium's streams,
// as the object gets them) or glibc's own, unwrapped.
typedef FILE* (*OpenFile)(const char* path, const char* mode);
FILE* OpenThroughHost(const char* path, const char* mode);
// The path's host file on glibc's own stream, as any program would open it.
FILE* OpenThroughGlibc(const char* path, const char* mode);

// Each writes the same bytes as its BmpWriter namesake; false when the file
// cannot be opened.
bool PlainSaveLayer(const char* path, const OFbkImageVectorData* data, int layer,
                    OpenFile open = OpenThroughHost);
bool PlainSaveGrey(const char* path, const uint8_t* pixels, int32_t width, int32_t height,
                   int32_t skip, OpenFile open = OpenThroughHost);
bool PlainSaveChannels(const char* basePath, const OFbkImageVectorData* data,
                       OpenFile open = OpenThroughHost);

}  // namespace testsupport

#endif
