// --fit through the runner: a 12 x 4 picture of a red, a green and a blue
// third filmed at the camera's 4:3 shape. Cropped, the green centre fills
// the frame; stretched, the blue third reaches the right edge; padded,
// black bands lie above and below the whole picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/imagefile/BmpBytes.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

namespace {

using testsupport::HostRun;
using testsupport::ScratchDir;

const int RED[3] = {200, 30, 30}, GREEN[3] = {30, 200, 30}, BLUE[3] = {30, 30, 200},
          BLACK[3] = {0, 0, 0};

void WriteThirds(const std::string& path) {
    std::string ppm = "P6\n12 4\n255\n";
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 12; ++x) {
            const int* c = x < 4 ? RED : x < 8 ? GREEN : BLUE;
            for (int k = 0; k < 3; ++k) ppm += static_cast<char>(c[k]);
        }
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(ppm.data(), 1, ppm.size(), file);
    std::fclose(file);
}

TEST(RunnerFit, PicturesKeepTheirShapeUnlessStretched) {
    const struct {
        std::vector<std::string> fit;  // none: the default
        int x, y;                      // in LAYER_H's 16 x 12
        const int* colour;
    } rows[] = {
        {{}, 15, 6, GREEN},  // cropped by default: columns 3 to 7 of 12
        {{"--fit", "crop"}, 8, 6, GREEN},
        {{"--fit", "stretch"}, 15, 6, BLUE},
        {{"--fit", "stretch"}, 0, 6, RED},
        {{"--fit", "pad"}, 8, 0, BLACK},  // 11 rows of 24 from row 6
        {{"--fit", "pad"}, 15, 6, BLUE},
        {{"--fit", "pad"}, 0, 6, RED},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE((row.fit.empty() ? "default" : row.fit[1]) + " at " + std::to_string(row.x) +
                     "," + std::to_string(row.y));
        ScratchDir dir;
        WriteThirds(dir.File("thirds.ppm"));
        std::vector<std::string> args = {"--size", "16x12",   "--frames",
                                         "1",      "--input", dir.File("thirds.ppm")};
        args.insert(args.end(), row.fit.begin(), row.fit.end());
        HostRun run = testsupport::RunHost(args, dir.Path());
        ASSERT_EQ(run.status, 0) << run.log;
        const testimage::Decoded bmp(
            testsupport::ReadFile(dir.File("MS/OPEN-R/MW/DATA/P/LAYER_H.BMP")));
        ASSERT_EQ(bmp.width, 16);
        for (int k = 0; k < 3; ++k)
            EXPECT_LE(std::abs(bmp.At(row.x, row.y, 2 - k) - row.colour[k]), 3) << "channel " << k;
    }
}

}  // namespace
