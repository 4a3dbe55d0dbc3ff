// Binary PPM pictures: the committed fixture read pixel for pixel and a
// header written by hand (their refusals: picture_refusals_test.cpp).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "pictures/PpmReader.h"
#include "tests/support/ObjectOnHost.h"

namespace {

// Runs pictures::ReadPpm over binary PPM files, checking the pixels it leaves in a PictureKeeper
// or the one-line reason it gives for refusing. The good files are the committed fixture and a
// tiny one with an awkward header. The bad ones are written from literal bytes, or from the
// fixture cut short, to a new scratch directory for each case.
const std::string FIXTURE =
    std::string(VEDROLUX_SOURCE_DIR) + "/tests/pictures/fixtures/rgb-5x3.ppm";

TEST(PpmReader, TheFixtureReadsPixelForPixel) {
    pictures::PictureKeeper keeper;
    std::string error;
    ASSERT_TRUE(pictures::ReadPpm(FIXTURE, &keeper, &error)) << error;
    ASSERT_TRUE(keeper.Complete());
    const pictures::RgbPicture& picture = keeper.Picture();
    ASSERT_EQ(picture.width, 5);
    ASSERT_EQ(picture.height, 3);
    // The fixture was made as R = 10 + 40x + 3y, G = 200 - 50y + x, B = 7 + 17x + 61y.
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            const uint8_t* p = picture.Pixel(x, y);
            // The formulas stay within a byte over 5 x 3 pixels; the last pixel, (4, 2), is 176,
            // 104, 197.
            EXPECT_EQ(p[0], 10 + 40 * x + 3 * y) << x << "," << y;
            EXPECT_EQ(p[1], 200 - 50 * y + x) << x << "," << y;
            EXPECT_EQ(p[2], 7 + 17 * x + 61 * y) << x << "," << y;
        }
    }
}

TEST(PpmReader, CommentsAndAnyWhiteSpaceInTheHeaderAreAccepted) {
    testsupport::ScratchDir scratch;
    const std::string path = scratch.File("c.ppm");
    // The header mixes a tab, a carriage return and comments between its fields. The samples
    // follow the single newline after 255, and the explicit length of 6 is 2 x 1 pixels of 3
    // bytes.
    testsupport::WriteFile(
        path, std::string("P6\t# made by hand\n2 # two wide\r\n1\n# maxval next\n255\n") +
                  std::string("\x01\x02\x03\xfd\xfe\xff", 6));
    pictures::PictureKeeper keeper;
    std::string error;
    ASSERT_TRUE(pictures::ReadPpm(path, &keeper, &error)) << error;
    // Comparing the whole vector checks the size as well, and values from 253 up show that samples
    // are not taken as signed.
    EXPECT_EQ(keeper.Picture().rgb, (std::vector<uint8_t>{1, 2, 3, 253, 254, 255}));
}

}  // namespace
