// The conversion the writers use against the reference's plain reading, for
// every one of the 2^24 inputs: red and blue come from a table of offsets to
// Y and every channel from a table of clipped bytes, and only an exhaustive
// comparison shows that no input comes out otherwise.
#include <gtest/gtest.h>

#include <cstdint>

#include "imagefile/BmpWriter.h"
#include "tests/support/PlainWriters.h"

namespace {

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
                testsupport::PlainYCrCbToRGB(static_cast<uint8_t>(y), static_cast<uint8_t>(cr),
                                             static_cast<uint8_t>(cb), pr, pg, pb);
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
