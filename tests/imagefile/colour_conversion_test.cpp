// YCrCb to RGB at the values where truncation, clipping and the order of
// the double operations decide the result.
#include <gtest/gtest.h>

#include <string>

#include "imagefile/BmpWriter.h"

namespace {

struct Conversion {
    const char* name;
    int y, cr, cb;
    int r, g, b;
};

class ConversionTable : public ::testing::TestWithParam<Conversion> {};

TEST_P(ConversionTable, GivesTheTruncatedAndClippedBytes) {
    const Conversion& c = GetParam();
    BmpWriter writer;
    uint8_t r = 1, g = 1, b = 1;
    writer.YCrCbToRGB(static_cast<uint8_t>(c.y), static_cast<uint8_t>(c.cr),
                      static_cast<uint8_t>(c.cb), r, g, b);
    EXPECT_EQ(r, c.r);
    EXPECT_EQ(g, c.g);
    EXPECT_EQ(b, c.b);
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, ConversionTable,
    ::testing::Values(Conversion{"white", 255, 128, 128, 255, 255, 255},
                      Conversion{"black", 0, 128, 128, 0, 0, 0},
                      Conversion{"mid_grey", 128, 128, 128, 128, 128, 128},
                      // R 129.99 and G 126.98 are truncated, not rounded.
                      Conversion{"red_step_truncated", 128, 129, 128, 129, 126, 128},
                      // R -72.7 clips; G lies just below 3 in double arithmetic.
                      Conversion{"green_just_below_three", 3, 90, 230, 0, 2, 206},
                      // R and B 508.01 clip to 255.
                      Conversion{"high_chroma_clipped", 255, 255, 255, 255, 77, 255},
                      // R and B -255.0 clip to 0; G 178.5 truncated.
                      Conversion{"low_chroma_clipped", 0, 0, 0, 0, 178, 0},
                      // Only Cb moves: G 176.45, B -127 clipped.
                      Conversion{"blue_step_only", 128, 128, 0, 128, 176, 0}),
    [](const ::testing::TestParamInfo<Conversion>& info) { return std::string(info.param.name); });

}  // namespace
