// Binary PPM pictures: the committed fixture read pixel for pixel, and every
// kind of bad file refused with one plain line naming it.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "pictures/PpmReader.h"
#include "tests/support/ObjectOnHost.h"

namespace {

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
            EXPECT_EQ(p[0], 10 + 40 * x + 3 * y) << x << "," << y;
            EXPECT_EQ(p[1], 200 - 50 * y + x) << x << "," << y;
            EXPECT_EQ(p[2], 7 + 17 * x + 61 * y) << x << "," << y;
        }
    }
}

TEST(PpmReader, CommentsAndAnyWhiteSpaceInTheHeaderAreAccepted) {
    testsupport::ScratchDir scratch;
    const std::string path = scratch.File("c.ppm");
    testsupport::WriteFile(
        path, std::string("P6\t# made by hand\n2 # two wide\r\n1\n# maxval next\n255\n") +
                  std::string("\x01\x02\x03\xfd\xfe\xff", 6));
    pictures::PictureKeeper keeper;
    std::string error;
    ASSERT_TRUE(pictures::ReadPpm(path, &keeper, &error)) << error;
    EXPECT_EQ(keeper.Picture().rgb, (std::vector<uint8_t>{1, 2, 3, 253, 254, 255}));
}

struct BadFile {
    const char* name;
    std::string bytes;  // none: the file is not there
    const char* reason;
};
void PrintTo(const BadFile& bad, std::ostream* out) { *out << bad.name; }

class PpmReaderBad : public ::testing::TestWithParam<BadFile> {};

TEST_P(PpmReaderBad, IsRefusedWithOneLineNamingTheFile) {
    testsupport::ScratchDir scratch;
    const std::string path = scratch.File("bad.ppm");
    if (!GetParam().bytes.empty()) testsupport::WriteFile(path, GetParam().bytes);
    pictures::PictureKeeper keeper;
    std::string error;
    EXPECT_FALSE(pictures::ReadPpm(path, &keeper, &error));
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

std::string Fixture() { return testsupport::ReadFile(FIXTURE); }

INSTANTIATE_TEST_SUITE_P(
    Files, PpmReaderBad,
    ::testing::Values(BadFile{"Missing", "", "No such file"},
                      BadFile{"Truncated", Fixture().substr(0, Fixture().size() - 10), "truncated"},
                      BadFile{"HeaderOnly", "P6 5 3 255\n", "truncated"},
                      BadFile{"NotAnImage", "hello, world\n", "not a binary PPM"},
                      BadFile{"AsciiPpm", "P3 1 1 255\n1 2 3\n", "not a binary PPM"},
                      BadFile{"MaxvalOver65535", "P6 1 1 65536\n123456", "maxval 65536"},
                      BadFile{"MaxvalZero", "P6 1 1 0\n123", "maxval 0"},
                      BadFile{"TruncatedWideSamples", "P6 1 1 65535\n12345", "truncated"},
                      BadFile{"CorruptHeader", "P6 5 x 255\n", "malformed"},
                      BadFile{"NoSpaceAfterMaxval", "P6 1 1 255", "malformed"},
                      BadFile{"TooWide", "P6 16385 2 255\n", "over 16384"},
                      BadFile{"TooHigh", "P6 2 20000 255\n", "over 16384"},
                      BadFile{"NoArea", "P6 0 3 255\n", "no area"},
                      BadFile{"HugeNumber", "P6 99999999999 3 255\n", "malformed"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

}  // namespace
