// The capture schedule end to end: the real runner in a child process, fed
// crafted frame block files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/FbkBuilder.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

namespace {

using testsupport::FbkBuilder;
using testsupport::HostRun;
using testsupport::ListFiles;
using testsupport::ReadFile;
using testsupport::RunHost;
using testsupport::ScratchDir;

const char* const STEP0 =
    "SAVE LAYER_H.BMP ... DONE\nSAVE LAYER_H.RAW ... DONE\nSAVE LAYER_HR.BMP ... DONE\n";
const char* const STEP1 = "SAVE LAYER_M.BMP ... DONE\n";
const char* const STEP2 = "SAVE LAYER_L.BMP ... DONE\n";
const char* const STEP3 = "SAVE LAYER_C ... DONE\nSAVE LAYER_M2.BMP ... DONE\n";

// A 16 x 8 frame whose layers are told apart by `seed`; its tag row says
// the field counter and the frequencies.
FbkBuilder Frame(uint32_t number, uint16_t fieldCounter, const uint8_t (&freq)[8], int seed) {
    FbkBuilder frame = FbkBuilder::Standard(16, 8, number);
    for (int layer = 0; layer < 4; ++layer) {
        frame.Fill(layer, [&](int sub, int x, int y) {
            return (seed * 31 + layer * 50 + sub * 17 + x * 3 + y * 7) & 0xFF;
        });
    }
    frame.SetTag(fieldCounter, freq);
    return frame;
}

class Schedule : public ::testing::Test {
  protected:
    // Writes the frames as files and returns the --input arguments.
    std::vector<std::string> Inputs(const std::vector<FbkBuilder>& frames) {
        std::vector<std::string> args{"--input"};
        for (size_t i = 0; i < frames.size(); ++i) {
            std::string path = dir_.File("frame" + std::to_string(i) + ".fbk");
            frames[i].WriteFile(path);
            args.push_back(path);
        }
        return args;
    }
    std::string DataDir() const { return dir_.Path() + "/MS/OPEN-R/MW/DATA/P"; }
    ScratchDir dir_;
};

TEST_F(Schedule, FirstFiveHandledFramesThenTheSixthGiveFilesAndTagLinesInOrder) {
    const uint8_t zero[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    const uint8_t freq[8] = {4, 5, 6, 7, 0, 1, 2, 255};
    std::vector<FbkBuilder> frames;
    for (int i = 0; i < 4; ++i)
        frames.push_back(Frame(i + 1, static_cast<uint16_t>(2 * i), zero, i));
    frames.push_back(Frame(0x1f, 0x0102, zero, 4));
    frames.push_back(Frame(0xabcdef12, 0xfffe, freq, 5));
    HostRun run = RunHost(Inputs(frames), dir_.Path());
    ASSERT_EQ(run.status, 0) << run.log;

    EXPECT_EQ(run.console,
              std::string(STEP0) + STEP1 + STEP2 + STEP3 +
                  "FrameNumber 1f FieldCounter 102 ColorFreq 0 0 0 0 0 0 0 0 \n"
                  "FrameNumber abcdef12 FieldCounter fffe ColorFreq 0 1 2 255 4 5 6 7 \n");
    // 16 x 8 H; 8 x 4 M and C; 4 x 2 L; the rebuilt luminance 32 x 16.
    const std::vector<std::pair<std::string, size_t>> expected = {
        {"LAYER_C0.BMP", 150}, {"LAYER_C1.BMP", 150}, {"LAYER_C2.BMP", 150},  {"LAYER_C3.BMP", 150},
        {"LAYER_C4.BMP", 150}, {"LAYER_C5.BMP", 150}, {"LAYER_C6.BMP", 150},  {"LAYER_C7.BMP", 150},
        {"LAYER_H.BMP", 438},  {"LAYER_H.RAW", 768},  {"LAYER_HR.BMP", 1590}, {"LAYER_L.BMP", 78},
        {"LAYER_M.BMP", 150},  {"LAYER_M2.BMP", 150},
    };
    std::vector<std::string> names = ListFiles(DataDir());
    ASSERT_EQ(names.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(names[i], expected[i].first);
        EXPECT_EQ(ReadFile(DataDir() + "/" + names[i]).size(), expected[i].second) << names[i];
    }
    // The raw dump is the first frame's LAYER_H, byte for byte.
    const std::vector<uint8_t>& first = frames[0].Bytes();
    EXPECT_EQ(ReadFile(DataDir() + "/LAYER_H.RAW"),
              std::string(first.begin() + frames[0].DataOffset(0),
                          first.begin() + frames[0].DataOffset(0) + 768));
    // LAYER_M and LAYER_M2 come from the second and the fourth frame.
    EXPECT_NE(ReadFile(DataDir() + "/LAYER_M.BMP"), ReadFile(DataDir() + "/LAYER_M2.BMP"));
}

TEST_F(Schedule, TheScheduleGoesOnAcrossAStopAndFramesWhileStoppedChangeNothing) {
    const uint8_t zero[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<FbkBuilder> frames;
    for (int i = 0; i < 4; ++i) frames.push_back(Frame(i + 1, 0, zero, i));
    std::vector<std::string> args = Inputs(frames);
    args.push_back("--lifecycle");
    args.push_back("start,frames:2,stop,frames:1,start,frames:1,stop,destroy");
    HostRun run = RunHost(args, dir_.Path());
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.console, std::string(STEP0) + STEP1 + STEP2);
    std::vector<std::string> names = ListFiles(DataDir());
    EXPECT_EQ(names, (std::vector<std::string>{"LAYER_H.BMP", "LAYER_H.RAW", "LAYER_HR.BMP",
                                               "LAYER_L.BMP", "LAYER_M.BMP"}));
    // The frame that came while stopped was used up: LAYER_L is the fourth.
    EXPECT_NE(run.log.find("frames delivered 4, handled 3, acknowledged 3"), std::string::npos)
        << run.log;
}

// Before the first start the object is as stopped as after a stop: the
// frames are delivered and ignored, so a recording's k-th block stays its
// k-th frame and the first file comes from the block after them.
TEST_F(Schedule, FramesBeforeTheFirstStartAreDeliveredAndIgnored) {
    const uint8_t zero[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<FbkBuilder> frames;
    for (int i = 0; i < 5; ++i) frames.push_back(Frame(i + 1, 0, zero, i));
    std::vector<std::string> args = Inputs(frames);
    args.push_back("--lifecycle");
    args.push_back("frames:2,start,frames:3,stop,destroy");
    HostRun run = RunHost(args, dir_.Path());
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.console, std::string(STEP0) + STEP1 + STEP2);
    const std::vector<uint8_t>& third = frames[2].Bytes();
    EXPECT_EQ(ReadFile(DataDir() + "/LAYER_H.RAW"),
              std::string(third.begin() + frames[2].DataOffset(0),
                          third.begin() + frames[2].DataOffset(0) + 768));
    EXPECT_EQ(run.log.find("only "), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("frames delivered 5, handled 3, acknowledged 3"), std::string::npos)
        << run.log;
}

TEST_F(Schedule, AMediumWithoutItsDataDirectoryGetsOneLinePerFileAndTheScheduleGoesOn) {
    const uint8_t zero[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<FbkBuilder> frames;
    for (int i = 0; i < 5; ++i) frames.push_back(Frame(i + 1, 0, zero, i));
    std::vector<std::string> args = Inputs(frames);
    std::string medium = dir_.File("bare");
    ASSERT_EQ(system(("mkdir -p '" + medium + "/OPEN-R/MW/DATA'").c_str()), 0);
    args.insert(args.end(), {"--medium", medium, "--unprepared-medium"});
    HostRun run = RunHost(args, dir_.Path());
    // A capture that could not write its files has failed.
    ASSERT_EQ(run.status, 4) << run.log;
    EXPECT_EQ(run.console, std::string(STEP0) + STEP1 + STEP2 + STEP3 +
                               "FrameNumber 5 FieldCounter 0 ColorFreq 0 0 0 0 0 0 0 0 \n");
    EXPECT_EQ(testsupport::CountLines(run.log, "can't open "), 3 + 1 + 1 + 1 + 1);
    EXPECT_EQ(testsupport::CountLines(run.log, "can't open /MS/OPEN-R/MW/DATA/P/LAYER_H.RAW"), 1);
    EXPECT_EQ(testsupport::CountLines(run.log, "can't open /MS/OPEN-R/MW/DATA/P/LAYER_C0.BMP"), 1);
    EXPECT_NE(run.log.find("frames delivered 5, handled 5, acknowledged 5"), std::string::npos)
        << run.log;
}

TEST_F(Schedule, ALayerThatOverrunsItsRegionIsNotWrittenAndTheOthersAre) {
    const uint8_t zero[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<FbkBuilder> frames;
    for (int i = 0; i < 5; ++i) frames.push_back(Frame(i + 1, 0, zero, i));
    // The fourth frame's LAYER_C ends one byte past its region; the fifth
    // frame's LAYER_H starts past the end.
    frames[3].Bytes().pop_back();
    frames[4].SetRecordWord(0, 12, static_cast<int32_t>(frames[4].Bytes().size()) + 1);
    HostRun run = RunHost(Inputs(frames), dir_.Path());
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.console, std::string(STEP0) + STEP1 + STEP2 + STEP3);
    EXPECT_EQ(testsupport::CountLines(
                  run.log, "Vedrolux::NotifyImage() : LayerFitsRegion() FAILED, layer 3"),
              1);
    EXPECT_EQ(testsupport::CountLines(
                  run.log, "Vedrolux::NotifyImage() : TagRowFitsRegion() FAILED, layer 0"),
              1);
    EXPECT_FALSE(testsupport::FileExists(DataDir() + "/LAYER_C0.BMP"));
    EXPECT_TRUE(testsupport::FileExists(DataDir() + "/LAYER_M2.BMP"));
    EXPECT_NE(run.log.find("acknowledged 5"), std::string::npos) << run.log;
}

TEST_F(Schedule, TheTagLineReadsLayerHNeverLayerC) {
    const uint8_t zero[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<FbkBuilder> frames;
    for (int i = 0; i < 5; ++i) frames.push_back(Frame(0x10 + i, 0x20, zero, i));
    // LAYER_C of the fifth frame carries another number and another tag row.
    FbkBuilder& last = frames[4];
    last.SetRecordWord(3, 8, 0x999);
    last.Fill(3, [](int, int, int) { return 0x77; });
    HostRun run = RunHost(Inputs(frames), dir_.Path());
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_NE(run.console.find("FrameNumber 14 FieldCounter 20 ColorFreq 0 0 0 0 0 0 0 0 \n"),
              std::string::npos)
        << run.console;
}

}  // namespace
