// PNG and JPEG pictures through the runner: a bad one stops it with one
// line before the medium exists; good ones become frames.
#include <gtest/gtest.h>

#include <string>

#include "tests/pictures/PictureTesting.h"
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
        picturetesting::WriteBytes(path, row.bytes);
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

}  // namespace
