// The dim scene's light a row at a time gives the bytes its definition,
// pixel by pixel, gives: for every component, level and noise, at widths
// that leave the vector loops a remainder, and at frame numbers past 2^32.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sources/DimWarmLight.h"

namespace {

// Every level of every component, pixel (x, y)'s component k at level
// (x + 7 * y + 85 * k) % 256.
pictures::RgbPicture EveryLevel(int32_t width, int32_t height) {
    pictures::RgbPicture picture;
    picture.width = width;
    picture.height = height;
    picture.rgb.resize(3 * static_cast<size_t>(width) * height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            for (int k = 0; k < 3; ++k)
                picture.Pixel(x, y)[k] = static_cast<uint8_t>((x + 7 * y + 85 * k) % 256);
    return picture;
}

TEST(DimWarmLight, RowsGiveThePlainLightsBytesForEveryLevelAndNoise) {
    struct Case {
        int32_t width, height;
        int64_t frame;
    };
    // 1 and 3 wide leave every component to the loops' remainders; 320 x 240
    // is the default frame's picture.
    const Case cases[] = {{1, 1, 0},       {3, 2, 1},       {5, 7, -1},
                          {17, 9, 4294967295LL}, {256, 60, 4294967296LL}, {320, 240, 12},
                          {320, 240, 65545}};
    // Which level of which component met which noise in the cases above.
    std::vector<bool> met(3 * 256 * 13, false);
    sources::DimWarmLight light;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " frame " +
                     std::to_string(c.frame));
        const pictures::RgbPicture picture = EveryLevel(c.width, c.height);
        pictures::RgbPicture lit, plain;
        light.Light(c.frame, picture, &lit);
        sources::DimWarmLight::LightPlainly(c.frame, picture, &plain);
        ASSERT_EQ(lit.width, c.width);
        ASSERT_EQ(lit.height, c.height);
        EXPECT_TRUE(lit.rgb == plain.rgb);
        // In place, as DrawScene lights.
        pictures::RgbPicture inPlace = picture;
        light.Light(c.frame, inPlace, &inPlace);
        EXPECT_TRUE(inPlace.rgb == plain.rgb);
        for (int32_t y = 0; y < c.height; ++y)
            for (int32_t x = 0; x < c.width; ++x)
                for (uint32_t k = 0; k < 3; ++k) {
                    const uint32_t noise = sources::NoiseHash(static_cast<uint32_t>(x),
                                                              static_cast<uint32_t>(y),
                                                              static_cast<uint32_t>(c.frame), k) %
                                           13;
                    met[(k * 256 + picture.Pixel(x, y)[k]) * 13 + noise] = true;
                }
    }
    size_t missed = 0;
    for (bool m : met) missed += !m;
    EXPECT_EQ(missed, 0u);
}

TEST(DimWarmLight, LevelsAreTheSharesPlusTheNoiseRoundedAndClipped) {
    // Worked by hand: 0.60 * 255 = 153; 0.45 * 10 = 4.5 rounds up; 0.22 * 25
    // = 5.5 rounds up; below 0 is 0.
    EXPECT_EQ(sources::DimWarmLevel(0, 255, 6), 159);
    EXPECT_EQ(sources::DimWarmLevel(0, 255, -6), 147);
    EXPECT_EQ(sources::DimWarmLevel(1, 10, 0), 5);
    EXPECT_EQ(sources::DimWarmLevel(1, 10, -5), 0);
    EXPECT_EQ(sources::DimWarmLevel(1, 10, -4), 1);
    EXPECT_EQ(sources::DimWarmLevel(2, 25, 0), 6);
    EXPECT_EQ(sources::DimWarmLevel(2, 0, -6), 0);
    EXPECT_EQ(sources::DimWarmLevel(2, 0, 6), 6);
}

}  // namespace
