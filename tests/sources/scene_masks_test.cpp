// The ball scenes' masks against what is drawn: every pixel belongs to the
// part its mask says, by its colour; the dim, warm scene is the ball scene
// under its light within the noise, and the object's table misses most of
// its ball.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "rig/sensor/FrameSynthesis.h"
#include "sources/Scene.h"

namespace {

const int32_t WIDTH = 320, HEIGHT = 240;

// The part each pixel's mask gives it: 0 to 2, or -1 for none; -2 when two
// masks claim it.
std::vector<int> PartsOf(const std::string& scene, int64_t frame) {
    std::vector<int> parts(static_cast<size_t>(WIDTH) * HEIGHT, -1);
    const std::vector<std::string> names = sources::ScenePartNames();
    for (size_t p = 0; p < names.size(); ++p) {
        pictures::RgbPicture mask;
        EXPECT_TRUE(sources::DrawSceneMask(scene, names[p], frame, WIDTH, HEIGHT, &mask));
        for (int32_t y = 0; y < HEIGHT; ++y)
            for (int32_t x = 0; x < WIDTH; ++x) {
                const uint8_t* rgb = mask.Pixel(x, y);
                EXPECT_TRUE((rgb[0] == 0 || rgb[0] == 255) && rgb[0] == rgb[1] && rgb[1] == rgb[2]);
                int& part = parts[static_cast<size_t>(y) * WIDTH + x];
                if (rgb[0] == 255) part = part == -1 ? static_cast<int>(p) : -2;
            }
    }
    return parts;
}

TEST(SceneMasks, EveryPixelOfTheBallSceneHasTheColourOfItsPart) {
    // Cr and Cb of the ball, the blue-green and the orange patch, and the
    // grey background, within the rounding of the drawing.
    const int cr[4] = {190, 55, 175, 128}, cb[4] = {150, 170, 65, 128};
    for (int64_t frame : {0, 3, 8}) {
        pictures::RgbPicture picture;
        ASSERT_TRUE(sources::DrawScene("ball", frame, WIDTH, HEIGHT, &picture));
        const std::vector<int> parts = PartsOf("ball", frame);
        int64_t counts[4] = {};
        for (int32_t y = 0; y < HEIGHT; ++y)
            for (int32_t x = 0; x < WIDTH; ++x) {
                const int part = parts[static_cast<size_t>(y) * WIDTH + x];
                ASSERT_GE(part, -1) << x << "," << y << " claimed twice";
                const int k = part < 0 ? 3 : part;
                const uint8_t* rgb = picture.Pixel(x, y);
                const rig::sensor::YCrCb c = rig::sensor::RgbToYCrCb(rgb[0], rgb[1], rgb[2]);
                EXPECT_NEAR(c.cr, cr[k], 1) << "frame " << frame << " at " << x << "," << y;
                EXPECT_NEAR(c.cb, cb[k], 1) << "frame " << frame << " at " << x << "," << y;
                ++counts[k];
            }
        // The ball: a radius of 0.2 of the height, pi * 48^2 = 7238 pixels
        // where it is whole; at frame 8 its centre is on the right edge.
        EXPECT_NEAR(counts[0], frame == 8 ? 7238 / 2 : 7238, 80) << frame;
    }
    pictures::RgbPicture mask;
    EXPECT_FALSE(sources::DrawSceneMask("ball", "moon", 0, WIDTH, HEIGHT, &mask));
    EXPECT_FALSE(sources::DrawSceneMask("moon", "ball", 0, WIDTH, HEIGHT, &mask));
}

TEST(SceneMasks, TheDimWarmSceneIsTheBallSceneUnderItsLightWithinTheNoise) {
    const double gain[3] = {0.60, 0.45, 0.22};
    for (int64_t frame : {0, 5}) {
        pictures::RgbPicture lit, dim, again, next;
        ASSERT_TRUE(sources::DrawScene("ball", frame, WIDTH, HEIGHT, &lit));
        ASSERT_TRUE(sources::DrawScene("ball-dim", frame, WIDTH, HEIGHT, &dim));
        ASSERT_TRUE(sources::DrawScene("ball-dim", frame, WIDTH, HEIGHT, &again));
        ASSERT_TRUE(sources::DrawScene("ball-dim", frame + 10, WIDTH, HEIGHT, &next));
        EXPECT_EQ(dim.rgb, again.rgb) << "the same frame twice";
        // Ten frames on, the ball is back where it was but the noise is new.
        EXPECT_NE(dim.rgb, next.rgb);
        EXPECT_EQ(PartsOf("ball-dim", frame), PartsOf("ball", frame));
        double spread = 0;
        for (size_t i = 0; i < lit.rgb.size(); ++i) {
            const double off = dim.rgb[i] - lit.rgb[i] * gain[i % 3];
            ASSERT_LE(std::fabs(off), 6.5) << "component " << i;
            spread += off * off;
        }
        // Noise of -6 to 6 levels, evenly spread: a variance of 14.
        EXPECT_NEAR(spread / static_cast<double>(lit.rgb.size()), 14, 1.5);
    }
}

TEST(SceneMasks, TheObjectsTableMissesMostOfTheDimBall) {
    // The object's first channel: Cr 150 to 230 and Cb 120 to 190 at every
    // luminance below 160.
    int64_t ball = 0, detected = 0;
    for (int64_t frame = 0; frame < 10; ++frame) {
        pictures::RgbPicture picture, mask;
        ASSERT_TRUE(sources::DrawScene("ball-dim", frame, WIDTH, HEIGHT, &picture));
        ASSERT_TRUE(sources::DrawSceneMask("ball-dim", "ball", frame, WIDTH, HEIGHT, &mask));
        for (int32_t y = 0; y < HEIGHT; ++y)
            for (int32_t x = 0; x < WIDTH; ++x) {
                if (mask.Pixel(x, y)[0] != 255) continue;
                const uint8_t* rgb = picture.Pixel(x, y);
                const rig::sensor::YCrCb c = rig::sensor::RgbToYCrCb(rgb[0], rgb[1], rgb[2]);
                ASSERT_LT(c.y, 160);
                ++ball;
                detected += c.cr >= 150 && c.cr <= 230 && c.cb >= 120 && c.cb <= 190;
            }
    }
    ASSERT_GT(ball, 0);
    EXPECT_LT(static_cast<double>(detected) / static_cast<double>(ball), 0.25);
}

}  // namespace
