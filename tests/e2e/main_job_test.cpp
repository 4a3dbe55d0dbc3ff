// The main job: the runner with no arguments films the built-in scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "sources/Scene.h"
#include "tests/imagefile/BmpBytes.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

namespace {

// Runs the runner with no arguments in a scratch directory, checks its exit status, then the files
// it left, its console and its summary. Last it draws frame 0 of the default scene itself and
// compares the luminance of that picture, pixel by pixel, with the grey levels in LAYER_HR.BMP.
// The asserts on status and size come first because the later steps read the file by coordinates.
TEST(MainJob, WritesTheFourteenFilesAndRebuildsTheScenesLuminance) {
    testsupport::ScratchDir dir;
    testsupport::HostRun run = testsupport::RunHost({}, dir.Path());
    ASSERT_EQ(run.status, 0) << run.log;
    std::string data = dir.Path() + "/MS/OPEN-R/MW/DATA/P";
    EXPECT_EQ(testsupport::ListFiles(data),
              (std::vector<std::string>{
                  "LAYER_C0.BMP", "LAYER_C1.BMP", "LAYER_C2.BMP", "LAYER_C3.BMP", "LAYER_C4.BMP",
                  "LAYER_C5.BMP", "LAYER_C6.BMP", "LAYER_C7.BMP", "LAYER_H.BMP", "LAYER_H.RAW",
                  "LAYER_HR.BMP", "LAYER_L.BMP", "LAYER_M.BMP", "LAYER_M2.BMP"}));
    // The first four of the eight frames write files, and each later one prints a tag line: 8 - 4
    // = 4.
    EXPECT_EQ(testsupport::CountLines(run.console, "FrameNumber "), 4);
    EXPECT_NE(run.log.find("frames delivered 8, handled 8, acknowledged 8, files on the medium 14, "
                           "files failed 0, regions alive 0"),
              std::string::npos)
        << run.log;

    // The first frame's picture is the scene's frame 0 at twice LAYER_H's size.
    pictures::RgbPicture picture;
    ASSERT_TRUE(sources::DrawScene(sources::DEFAULT_SCENE, 0, 320, 240, &picture));
    testimage::Decoded rebuilt(testsupport::ReadFile(data + "/LAYER_HR.BMP"));
    ASSERT_EQ(rebuilt.width, 320);
    ASSERT_EQ(rebuilt.height, 240);
    int worst = 0;
    // The last two rows come from LAYER_H's tag row.
    for (int y = 0; y < 238; ++y) {
        for (int x = 0; x < 320; ++x) {
            const uint8_t* rgb = picture.Pixel(x, y);
            // The weights add up to 1.7, so dividing by it keeps a grey as it is: 100, 100, 100
            // gives 170 / 1.7 = 100.
            double luminance = (0.51 * rgb[0] + rgb[1] + 0.19 * rgb[2]) / 1.7;
            int expected = static_cast<int>(std::lround(std::min(255.0, std::max(0.0, luminance))));
            int grey = rebuilt.At(x, y, 0);
            ASSERT_EQ(grey, rebuilt.At(x, y, 1));
            worst = std::max(worst, std::abs(grey - expected));
        }
    }
    // The largest error of all compared pixels counts, not the mean, so a single pixel off by 3
    // fails.
    EXPECT_LE(worst, 2);
}

}  // namespace
