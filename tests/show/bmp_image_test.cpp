// The object's BMP files read back for the report, and the report's own
// BMP encoder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "show/BmpImage.h"
#include "tests/imagefile/BmpBytes.h"

namespace {

// A 3 x 2 picture, bottom row first in the file, rows padded to 12 bytes.
std::string ThreeByTwoBmp() {
    testimage::Bytes b;
    b.data = testimage::Header(54 + 24, 3, 2, 24);
    b.Raw({30, 20, 10, 31, 21, 11, 32, 22, 12, 0, 0, 0});  // row 1: B G R
    b.Raw({60, 50, 40, 61, 51, 41, 62, 52, 42, 0, 0, 0});  // row 0
    return b.data;
}

TEST(BmpImages, ReadRowsBottomUpAndWrittenTheSameWay) {
    const std::string file = ThreeByTwoBmp();
    pictures::RgbPicture picture;
    std::string error;
    ASSERT_TRUE(show::ReadBmp24(std::vector<uint8_t>(file.begin(), file.end()), &picture, &error))
        << error;
    ASSERT_EQ(picture.width, 3);
    ASSERT_EQ(picture.height, 2);
    const std::vector<uint8_t> rgb = {40, 50, 60, 41, 51, 61, 42, 52, 62,
                                      10, 20, 30, 11, 21, 31, 12, 22, 32};
    EXPECT_EQ(picture.rgb, rgb);

    // Written again: the same bytes but for the resolution, 2835 pixels a
    // metre (72 dpi) where the object's files say 5706.
    std::string expected = file;
    for (size_t field : {38, 42}) {
        testimage::Bytes resolution;
        resolution.U32(2835);
        expected.replace(field, 4, resolution.data);
    }
    std::vector<uint8_t> written = show::EncodeBmp24(rgb.data(), 3, 2, 3);
    EXPECT_EQ(std::string(written.begin(), written.end()), expected);

    // Grey: each byte three times.
    const uint8_t grey[2] = {7, 200};
    const std::vector<uint8_t> greyFile = show::EncodeBmp24(grey, 1, 2, 1);
    ASSERT_EQ(greyFile.size(), 54u + 8u);
    EXPECT_EQ(std::vector<uint8_t>(greyFile.begin() + 54, greyFile.end()),
              (std::vector<uint8_t>{200, 200, 200, 0, 7, 7, 7, 0}));

    const std::string truncated = file.substr(0, file.size() - 1);
    EXPECT_FALSE(show::ReadBmp24(std::vector<uint8_t>(truncated.begin(), truncated.end()), &picture,
                                 &error));
    EXPECT_EQ(error, "the BMP file ends before its rows do");
}

}  // namespace
