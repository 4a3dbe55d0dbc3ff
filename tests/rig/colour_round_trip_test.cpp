// A picture's colour made into samples by the emulated camera and back into
// a colour by the object comes within 2 levels of itself, for every one of
// the 2^24 colours: what a picture shows is what the object's files show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "imagefile/BmpWriter.h"
#include "rig/sensor/FrameSynthesis.h"

namespace {

TEST(ColourRoundTrip, EveryColourComesBackWithinTwoLevels) {
    BmpWriter writer;
    int worst = 0;
    int worstColour[3] = {0, 0, 0};
    for (int r = 0; r < 256; ++r) {
        for (int g = 0; g < 256; ++g) {
            for (int b = 0; b < 256; ++b) {
                const rig::sensor::YCrCb samples = rig::sensor::RgbToYCrCb(
                    static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
                uint8_t back[3];
                writer.YCrCbToRGB(samples.y, samples.cr, samples.cb, back[0], back[1], back[2]);
                const int off =
                    std::max({std::abs(back[0] - r), std::abs(back[1] - g), std::abs(back[2] - b)});
                if (off > worst) {
                    worst = off;
                    worstColour[0] = r;
                    worstColour[1] = g;
                    worstColour[2] = b;
                }
            }
        }
    }
    EXPECT_LE(worst, 2) << "R " << worstColour[0] << " G " << worstColour[1] << " B "
                        << worstColour[2] << " comes back " << worst << " levels off";
}

}  // namespace
