// The runner's inputs, scene and size, run as a child process: a picture it
// cannot read stops it before the medium exists; the scene and pictures
// become the frames the object handles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/Bytes.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

namespace {

using testsupport::CountLines;
using testsupport::FileExists;
using testsupport::HostRun;
using testsupport::RunHost;
using testsupport::ScratchDir;

const std::string PPM = std::string(VEDROLUX_SOURCE_DIR) + "/tests/pictures/fixtures/rgb-5x3.ppm";

// One line on standard error, naming `name`.
void ExpectOneLineNaming(const HostRun& run, const std::string& name) {
    EXPECT_EQ(CountLines(run.log, ""), 1) << run.log;
    EXPECT_NE(run.log.find(name), std::string::npos) << run.log;
    EXPECT_EQ(run.log.back(), '\n');
}

TEST(RunnerInputs, ABadPictureStopsTheRunBeforeTheMediumIsMade) {
    ScratchDir scratch;
    const std::string good = testsupport::ReadFile(PPM);
    struct Row {
        const char* name;
        std::string bytes;  // empty: missing
    };
    const Row rows[] = {{"missing.ppm", ""},
                        {"truncated.ppm", good.substr(0, good.size() - 1)},
                        {"text.ppm", "not a picture\n"},
                        {"huge.ppm", "P6 16385 1 255\n"},
                        {"picture.bmp", "BM"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = scratch.File(row.name);
        if (!row.bytes.empty()) testsupport::WriteFile(path, row.bytes);
        // A good picture first: every input is read before anything is done.
        HostRun run =
            RunHost({"--medium", scratch.File("MS"), "--input", PPM, path}, scratch.Path());
        EXPECT_NE(run.status, 0);
        ExpectOneLineNaming(run, path);
        EXPECT_EQ(run.console, "");
        EXPECT_FALSE(FileExists(scratch.File("MS")));
    }
}

TEST(RunnerInputs, WithoutInputTheBallSceneGivesEightFrames) {
    ScratchDir scratch;
    HostRun run = RunHost({"--medium", scratch.File("MS")}, scratch.Path());
    EXPECT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(CountLines(run.log, "frames delivered 8,"), 1) << run.log;
    // Frame number n carries field counter 2n. The first four frames' files
    // keep the object busy while 40 frames go by (docs/camera.md works it
    // out), so the eighth frame delivered is frame 48.
    EXPECT_EQ(CountLines(run.console, "FrameNumber 30 FieldCounter 60 "), 1) << run.console;
    const std::string bmp = testsupport::ReadFile(scratch.File("MS/OPEN-R/MW/DATA/P/LAYER_H.BMP"));
    ASSERT_GE(bmp.size(), 54u);
    EXPECT_EQ(testsupport::Word32At(bmp, 18), 160u);
    EXPECT_EQ(testsupport::Word32At(bmp, 22), 120u);
}

TEST(RunnerInputs, APictureIsFilmedAtTheSizeAskedForAndOverAgainToFillTheFrames) {
    ScratchDir scratch;
    HostRun run = RunHost(
        {"--medium", scratch.File("MS"), "--size", "20x12", "--frames", "6", "--input", PPM},
        scratch.Path());
    EXPECT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(CountLines(run.log, "frames delivered 6,"), 1) << run.log;
    // Frames 1, 4, 5 and 6 write the files (20 ms a file, 500 000 bytes a
    // second, 1 ms a frame): the first ends at 104.630 ms, the fourth at
    // 385.428 ms, so the fifth and sixth delivered are frames 12 and 13.
    EXPECT_EQ(CountLines(run.console, "FrameNumber c FieldCounter 18 "), 1) << run.console;
    EXPECT_EQ(CountLines(run.console, "FrameNumber d FieldCounter 1a "), 1) << run.console;
    const std::string bmp = testsupport::ReadFile(scratch.File("MS/OPEN-R/MW/DATA/P/LAYER_H.BMP"));
    ASSERT_GE(bmp.size(), 54u);
    EXPECT_EQ(testsupport::Word32At(bmp, 18), 20u);
    EXPECT_EQ(testsupport::Word32At(bmp, 22), 12u);
}

TEST(RunnerInputs, BadSceneAndSizeOptionsAreRefusedWithOneLine) {
    ScratchDir scratch;
    struct Row {
        std::vector<std::string> args;
        const char* named;
    };
    const Row rows[] = {
        {{"--scene", "moon"}, "known scenes: ball, ball-dim"},
        {{"--scene"}, "--scene"},
        {{"--size", "150x120"}, "150x120"},
        {{"--size", "12x8"}, "12x8"},
        {{"--size", "4096x64"}, "4096x64"},
        {{"--size", "160"}, "--size"},
        {{"--size", "160x120x3"}, "--size"},
        {{"--scene", "ball", "--input", PPM}, "--scene"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args[0] + " " + (row.args.size() > 1 ? row.args[1] : ""));
        std::vector<std::string> args = row.args;
        args.insert(args.begin(), {"--medium", scratch.File("MS")});
        HostRun run = RunHost(args, scratch.Path());
        EXPECT_EQ(run.status, 2);
        ExpectOneLineNaming(run, row.named);
        EXPECT_FALSE(FileExists(scratch.File("MS")));
    }
}

}  // namespace
