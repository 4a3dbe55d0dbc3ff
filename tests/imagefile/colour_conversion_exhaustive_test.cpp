// The conversion the writers use against its plain reading, for every one of
// the 2^24 inputs: the clipping is written without branches, and only an
// exhaustive comparison shows that no input comes out otherwise.
#include <gtest/gtest.h>

#include <cstdint>

#include "imagefile/BmpWriter.h"

namespace {

// The plain reading: each step one double operation in the given order, the
// clipping as the obvious comparisons. This file is compiled without fused
// multiply-add, like the object's library.
uint8_t PlainClip(double value) {
    if (value > 255.0) return 255;
    if (value < 0.0) return 0;
    return static_cast<uint8_t>(value);
}

void PlainYCrCbToRGB(int y, int cr, int cb, uint8_t& r, uint8_t& g, uint8_t& b) {
    double yy = y / 255.0;
    double crr = (cr - 128) * 0.0078125;
    double cbb = (cb - 128) * 0.0078125;
    double red = (yy + crr) * 255.0;
    double green = yy - crr * 0.51;
    green = green - cbb * 0.19;
    green = green * 255.0;
    double blue = (yy + cbb) * 255.0;
    r = PlainClip(red);
    g = PlainClip(green);
    b = PlainClip(blue);
}

TEST(ColourConversionExhaustive, EveryInputGivesThePlainResult) {
    BmpWriter writer;
    int64_t differing = 0;
    int64_t clippedHigh = 0;
    int64_t clippedLow = 0;
    int first[3] = {-1, -1, -1};
    for (int y = 0; y < 256; ++y) {
        for (int cr = 0; cr < 256; ++cr) {
            for (int cb = 0; cb < 256; ++cb) {
                uint8_t r, g, b;
                writer.YCrCbToRGB(static_cast<uint8_t>(y), static_cast<uint8_t>(cr),
                                  static_cast<uint8_t>(cb), r, g, b);
                uint8_t pr, pg, pb;
                PlainYCrCbToRGB(y, cr, cb, pr, pg, pb);
                if (r != pr || g != pg || b != pb) {
                    if (differing == 0) {
                        first[0] = y;
                        first[1] = cr;
                        first[2] = cb;
                    }
                    ++differing;
                }
                clippedHigh += (pr == 255) + (pg == 255) + (pb == 255);
                clippedLow += (pr == 0) + (pg == 0) + (pb == 0);
            }
        }
    }
    EXPECT_EQ(differing, 0) << "first differing input Y " << first[0] << " Cr " << first[1]
                            << " Cb " << first[2];
    // The inputs reach both clipping sides in large numbers, so the
    // comparison covered them.
    EXPECT_GT(clippedHigh, 1000000);
    EXPECT_GT(clippedLow, 1000000);
}

}  // namespace
