// The frame recorder end to end: the runner loads it alone, every frame the
// camera sends becomes the next F0000001.FBK, F0000002.FBK ... on the
// medium, each the very block the host's --record keeps, and a recording
// of it played back on another medium gives what the live run gave.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/FbkBuilder.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

namespace {

using testsupport::ExpectSameFiles;
using testsupport::HostRun;
using testsupport::ListFiles;
using testsupport::ReadFile;
using testsupport::RunHost;
using testsupport::ScratchDir;

const char* const DATA = "/MS/OPEN-R/MW/DATA/P";

// 320 bytes of header and records, LAYER_H 6 x 160 x 120, LAYER_M
// 3 x 80 x 60, LAYER_L 3 x 40 x 30, LAYER_C 80 x 60.
const size_t FRAME_BYTES = 320 + 115200 + 14400 + 3600 + 4800;

std::vector<std::string> FrameFiles(int first, int last) {
    std::vector<std::string> names;
    for (int number = first; number <= last; ++number) {
        char name[16];
        std::snprintf(name, sizeof name, "F%07d.FBK", number);
        names.push_back(name);
    }
    return names;
}

std::string MakeDirectory(const ScratchDir& dir, const std::string& name) {
    const std::string path = dir.File(name);
    EXPECT_EQ(std::system(("mkdir '" + path + "'").c_str()), 0);
    return path;
}

TEST(RecorderRun, FiveFramesBecomeFiveFilesEachTheBlockTheHostRecords) {
    ScratchDir dir;
    const std::string run = MakeDirectory(dir, "run");
    HostRun recorded = RunHost({"--objects", "recorder", "--instant", "--frames", "5", "--record",
                                dir.File("host")},
                               run);
    ASSERT_EQ(recorded.status, 0) << recorded.log;
    EXPECT_EQ(recorded.console, "") << "the recorder prints nothing";
    ASSERT_EQ(ListFiles(run + DATA), FrameFiles(1, 5));
    for (int k = 1; k <= 5; ++k) {
        const std::string file = ReadFile(run + DATA + "/" + FrameFiles(k, k)[0]);
        EXPECT_EQ(file.size(), FRAME_BYTES) << k;
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%06d.fbk", k);
        EXPECT_EQ(file, ReadFile(dir.File("host") + name)) << k;
    }
}

// Alone, the recorder keeps what the camera makes with no colour table
// installed (vedrolux installs one in its initialisation); given vedrolux's
// table, as --save-color-table wrote it, the camera detects what it detects
// for vedrolux, and the recording played back is the live run again, file
// for file and line for line.
TEST(RecorderRun, ARecordingPlayedBackGivesTheFilesAndConsoleOfTheLiveRun) {
    ScratchDir dir;
    const std::string table = dir.File("table.cdt");
    HostRun saved = RunHost({"--frames", "1", "--save-color-table", table},
                            MakeDirectory(dir, "table"));
    ASSERT_EQ(saved.status, 0) << saved.log;
    const std::string live = MakeDirectory(dir, "live");
    HostRun liveRun = RunHost({"--instant", "--frames", "5"}, live);
    ASSERT_EQ(liveRun.status, 0) << liveRun.log;
    const std::string recording = MakeDirectory(dir, "recording");
    HostRun recorded = RunHost(
        {"--objects", "recorder", "--color-table", table, "--instant", "--frames", "5"}, recording);
    ASSERT_EQ(recorded.status, 0) << recorded.log;
    ASSERT_EQ(ListFiles(recording + DATA), FrameFiles(1, 5));

    const std::string replay = MakeDirectory(dir, "replay");
    HostRun replayed = RunHost({"--instant", "--input", recording + DATA}, replay);
    ASSERT_EQ(replayed.status, 0) << replayed.log;
    EXPECT_EQ(replayed.console, liveRun.console);
    ExpectSameFiles(live + DATA, replay + DATA);
}

// A block whose records the recorder cannot keep whole is refused as
// vedrolux refuses one: one line, the block counted, the next one recorded.
TEST(RecorderRun, ARefusedBlockIsCountedAsVedroluxsAreAndTheNextRecorded) {
    ScratchDir dir;
    testsupport::FbkBuilder bad = testsupport::FbkBuilder::Standard(16, 8, 1);
    bad.SetRecordWord(2, 0, 21);
    bad.WriteFile(dir.File("1.fbk"));
    testsupport::FbkBuilder good = testsupport::FbkBuilder::Standard(16, 8, 2);
    good.WriteFile(dir.File("2.fbk"));
    for (const bool strict : {false, true}) {
        const std::string run = MakeDirectory(dir, strict ? "strict" : "plain");
        std::vector<std::string> args{"--objects", "recorder", "--input", dir.File("1.fbk"),
                                      dir.File("2.fbk")};
        if (strict) args.push_back("--strict");
        HostRun recorded = RunHost(args, run);
        EXPECT_EQ(recorded.status, strict ? 4 : 0) << recorded.log;
        EXPECT_NE(recorded.log.find("[oid:00000100,prio:1] Recorder::NotifyImage() : "
                                    "BlockExtent() FAILED, layer 2\n"
                                    "vedrolux-host: recorder: handled 2, acknowledged 2, files "
                                    "failed 0, blocks refused 1\n"),
                  std::string::npos)
            << recorded.log;
        ASSERT_EQ(ListFiles(run + DATA), FrameFiles(1, 1));
        EXPECT_EQ(ReadFile(run + DATA + "/F0000001.FBK"), ReadFile(dir.File("2.fbk")));
    }
}

// An empty layer whose offset is the block's last byte (allowed: the
// offset lies inside the block) is kept with the block, so that the file
// played back is the live block again for the recorder and for vedrolux,
// whose second frame reads LAYER_M.
TEST(RecorderRun, ABlockWhoseEmptyLayerSitsAtItsEndReplaysThroughBothObjects) {
    ScratchDir dir;
    testsupport::FbkBuilder frame = testsupport::FbkBuilder::Standard(16, 8, 1);
    // Past the last layer's data: 60 bytes no layer reaches.
    frame.Bytes().resize(1300, 0x5A);
    frame.SetRecordWord(1, 12, 1300);
    frame.SetRecordWord(1, 20, 0);
    frame.WriteFile(dir.File("live.fbk"));
    const std::string recording = MakeDirectory(dir, "recording");
    HostRun recorded = RunHost({"--objects", "recorder", "--input", dir.File("live.fbk")}, recording);
    ASSERT_EQ(recorded.status, 0) << recorded.log;
    const std::string file = recording + DATA + "/F0000001.FBK";
    ASSERT_EQ(ReadFile(file), ReadFile(dir.File("live.fbk"))) << "kept to its offset";

    const std::string again = MakeDirectory(dir, "again");
    HostRun rerecorded = RunHost({"--objects", "recorder", "--input", file}, again);
    EXPECT_EQ(rerecorded.status, 0) << rerecorded.log;
    EXPECT_NE(rerecorded.log.find("vedrolux-host: recorder: handled 1, acknowledged 1, files "
                                  "failed 0, blocks refused 0\n"),
              std::string::npos)
        << rerecorded.log;
    EXPECT_EQ(ReadFile(again + DATA + "/F0000001.FBK"), ReadFile(file));

    const std::string live = MakeDirectory(dir, "live");
    HostRun liveRun = RunHost({"--input", dir.File("live.fbk"), "--loop", "--frames", "2"}, live);
    ASSERT_EQ(liveRun.status, 0) << liveRun.log;
    const std::string replay = MakeDirectory(dir, "replay");
    HostRun replayed = RunHost({"--input", file, "--loop", "--frames", "2"}, replay);
    EXPECT_EQ(replayed.status, 0) << replayed.log;
    EXPECT_EQ(replayed.log.find("FAILED"), std::string::npos) << replayed.log;
    EXPECT_EQ(replayed.console, liveRun.console);
    EXPECT_EQ(ReadFile(replay + DATA + "/LAYER_M.BMP").size(), 54u);
    ExpectSameFiles(live + DATA, replay + DATA);
}

// With --instant the camera captures the next frame once both have
// answered the last: each gets every frame, vedrolux's console and files
// are those of vedrolux alone and the recorder keeps all twenty.
TEST(RecorderRun, BesideVedroluxInstantlyEachGetsEveryFrame) {
    ScratchDir dir;
    const std::string alone = MakeDirectory(dir, "alone");
    HostRun aloneRun = RunHost({"--instant", "--frames", "20"}, alone);
    ASSERT_EQ(aloneRun.status, 0) << aloneRun.log;
    const std::string both = MakeDirectory(dir, "both");
    HostRun bothRun = RunHost({"--objects", "vedrolux,recorder", "--instant", "--frames", "20"}, both);
    ASSERT_EQ(bothRun.status, 0) << bothRun.log;
    EXPECT_EQ(bothRun.console, aloneRun.console);
    EXPECT_NE(bothRun.log.find("vedrolux-host: vedrolux: handled 20, acknowledged 20, missed while "
                               "busy 0, files failed 0, blocks refused 0\n"
                               "vedrolux-host: recorder: handled 20, acknowledged 20, missed while "
                               "busy 0, files failed 0, blocks refused 0\n"
                               "vedrolux-host: frames captured 20, frames delivered 20, files on "
                               "the medium 34, regions alive 0, frames lost 0, clock "),
              std::string::npos)
        << bothRun.log;
    std::vector<std::string> files = ListFiles(both + DATA);
    const std::vector<std::string> recorded = FrameFiles(1, 20);
    ASSERT_GE(files.size(), recorded.size());
    EXPECT_EQ(std::vector<std::string>(files.begin(), files.begin() + 20), recorded);
    for (const std::string& name : recorded) {
        EXPECT_EQ(ReadFile(both + DATA + "/" + name).size(), FRAME_BYTES) << name;
        std::remove((both + DATA + "/" + name).c_str());
    }
    ExpectSameFiles(alone + DATA, both + DATA);
}

}  // namespace
