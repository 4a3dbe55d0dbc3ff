// PNG and JPEG pictures through the runner: a bad one stops it with one
// line before the medium exists; good ones become frames, and each
// picture's colours are the colours of the LAYER_H.BMP its frame gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "pictures/JpegReader.h"
#include "pictures/Picture.h"
#include "tests/pictures/PictureTesting.h"
#include "tests/support/BmpPixels.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

namespace {

using testsupport::CountLines;
using testsupport::FileExists;
using testsupport::HostRun;
using testsupport::RunHost;
using testsupport::ScratchDir;

const std::string FIXTURES = std::string(VEDROLUX_SOURCE_DIR) + "/tests/pictures/fixtures/";

TEST(RunnerPictures, ABadPngOrJpegStopsTheRunBeforeTheMediumIsMade) {
    ScratchDir scratch;
    const std::string png = testsupport::ReadFile(FIXTURES + "rgb-5x3.png");
    const std::string jpeg = testsupport::ReadFile(FIXTURES + "quadrants-16x16.jpg");
    struct Row {
        const char* name;
        std::string bytes;
    };
    const Row rows[] = {{"cut.png", png.substr(0, png.size() / 2)},
                        {"text.png", "not a picture\n"},
                        {"cut.jpg", jpeg.substr(0, jpeg.size() / 2)},
                        {"text.jpeg", "not a picture\n"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = scratch.File(row.name);
        testsupport::WriteFile(path, row.bytes);
        HostRun run = RunHost({"--medium", scratch.File("MS"), "--input", path}, scratch.Path());
        EXPECT_NE(run.status, 0);
        EXPECT_EQ(CountLines(run.log, ""), 1) << run.log;
        EXPECT_EQ(run.log.rfind("vedrolux-host: " + path + ": ", 0), 0u) << run.log;
        EXPECT_FALSE(FileExists(scratch.File("MS")));
    }
}

TEST(RunnerPictures, APngAndAJpegAreFilmedInTurn) {
    ScratchDir scratch;
    HostRun run = RunHost({"--medium", scratch.File("MS"), "--frames", "5", "--input",
                           FIXTURES + "rgb-5x3.png", FIXTURES + "quadrants-16x16.jpg"},
                          scratch.Path());
    EXPECT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(CountLines(run.log, "frames delivered 5,"), 1) << run.log;
    EXPECT_TRUE(FileExists(scratch.File("MS/OPEN-R/MW/DATA/P/LAYER_H.BMP")));
}

// A point of the picture, in its own pixels, and its colour there: the
// colour of a region of one colour, so that scaling leaves it as it is.
struct Spot {
    int32_t x, y;
    int rgb[3];
};

// The picture's pixels at `spots` as the JPEG decoder gives them.
std::vector<Spot> DecodedSpots(const std::string& path, const std::vector<Spot>& spots) {
    pictures::PictureKeeper keeper;
    std::string error;
    EXPECT_TRUE(pictures::ReadJpeg(path, &keeper, &error)) << error;
    std::vector<Spot> decoded = spots;
    for (Spot& spot : decoded)
        for (int c = 0; c < 3; ++c) spot.rgb[c] = keeper.Picture().Pixel(spot.x, spot.y)[c];
    return decoded;
}

// Every pixel of the 5 x 3 fixtures, by the formula they were made with.
std::vector<Spot> FixtureSpots() {
    std::vector<Spot> spots;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            spots.push_back(Spot{x,
                                 y,
                                 {picturetesting::FixtureR(x, y), picturetesting::FixtureG(x, y),
                                  picturetesting::FixtureB(x, y)}});
    return spots;
}

// A picture filmed alone: at the centre of each spot's area, LAYER_H.BMP
// shows its colour within the 2 levels of the conversion's round trip. A
// run that ignored the picture (the scene, a grey frame) would not.
TEST(RunnerPictures, EachPicturesColoursReachLayerH) {
    const std::vector<Spot> quadrants = {{4, 4, {}}, {12, 4, {}}, {4, 12, {}}, {12, 12, {}}};
    struct Case {
        const char* file;
        int32_t width, height;
        std::vector<Spot> spots;
    };
    const Case cases[] = {
        {"rgb-5x3.png", 5, 3, FixtureSpots()},
        {"rgb-5x3.ppm", 5, 3, FixtureSpots()},
        {"quadrants-16x16.jpg", 16, 16, DecodedSpots(FIXTURES + "quadrants-16x16.jpg", quadrants)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ScratchDir scratch;
        // Stretched, every pixel of the picture covers its share of LAYER_H.
        HostRun run = RunHost({"--medium", scratch.File("MS"), "--frames", "1", "--fit", "stretch",
                               "--input", FIXTURES + c.file},
                              scratch.Path());
        ASSERT_EQ(run.status, 0) << run.log;
        testsupport::BmpPixels layer;
        ASSERT_TRUE(testsupport::DecodeBmp(
            testsupport::ReadFile(scratch.File("MS/OPEN-R/MW/DATA/P/LAYER_H.BMP")), &layer));
        ASSERT_EQ(layer.width, 160);
        ASSERT_EQ(layer.height, 120);
        for (const Spot& spot : c.spots) {
            // The centre of the spot's pixel, in LAYER_H's 160 x 120.
            const int32_t x = (2 * spot.x + 1) * 160 / (2 * c.width);
            const int32_t y = (2 * spot.y + 1) * 120 / (2 * c.height);
            const uint8_t* got = layer.At(x, y);
            for (int k = 0; k < 3; ++k)
                EXPECT_LE(std::abs(got[k] - spot.rgb[k]), 2)
                    << "pixel " << spot.x << "," << spot.y << " channel " << k << ": "
                    << static_cast<int>(got[k]) << " for " << spot.rgb[k];
        }
    }
}

// The runner's own LAYER_H.BMP goes back in as a picture: filmed at half
// its size (so that it is the picture of twice the new LAYER_H), each pixel
// of the new LAYER_H.BMP is near the mean of the 2 x 2 it covers. The tag
// rows at the bottom of both are passed over.
TEST(RunnerPictures, ItsOwnLayerHBmpGoesBackIn) {
    ScratchDir scratch;
    HostRun first = RunHost({"--medium", scratch.File("first"), "--frames", "1"}, scratch.Path());
    ASSERT_EQ(first.status, 0) << first.log;
    const std::string bmp = scratch.File("first/OPEN-R/MW/DATA/P/LAYER_H.BMP");
    HostRun second = RunHost({"--medium", scratch.File("second"), "--frames", "1", "--size",
                              "80x60", "--input", bmp},
                             scratch.Path());
    ASSERT_EQ(second.status, 0) << second.log;
    testsupport::BmpPixels before, after;
    ASSERT_TRUE(testsupport::DecodeBmp(testsupport::ReadFile(bmp), &before));
    ASSERT_TRUE(testsupport::DecodeBmp(
        testsupport::ReadFile(scratch.File("second/OPEN-R/MW/DATA/P/LAYER_H.BMP")), &after));
    ASSERT_EQ(after.width, 80);
    ASSERT_EQ(after.height, 60);
    int worst = 0;
    for (int32_t y = 0; y + 2 < 60; ++y)
        for (int32_t x = 0; x < 80; ++x)
            for (int k = 0; k < 3; ++k) {
                const int mean = (before.At(2 * x, 2 * y)[k] + before.At(2 * x + 1, 2 * y)[k] +
                                  before.At(2 * x, 2 * y + 1)[k] +
                                  before.At(2 * x + 1, 2 * y + 1)[k] + 2) / 4;
                worst = std::max(worst, std::abs(after.At(x, y)[k] - mean));
            }
    EXPECT_LE(worst, 6);
}

}  // namespace
