// The frame recorder on the default clock and medium: which camera frames
// it gets and which it loses while its files are written, alone and beside
// vedrolux, as docs/objects.md works them out.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/JsonValue.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

namespace {

using testsupport::HostRun;
using testsupport::ListFiles;
using testsupport::ReadFile;
using testsupport::RunHost;
using testsupport::ScratchDir;

const char* const DATA = "/MS/OPEN-R/MW/DATA/P/";

// The camera frame number of each of the recorder's files, in name order:
// the LAYER_H record's word at byte 8, little-endian.
std::vector<uint32_t> RecordedFrames(const std::string& directory) {
    std::vector<uint32_t> numbers;
    for (const std::string& name : ListFiles(directory + DATA)) {
        if (name[0] != 'F') continue;
        const std::string bytes = ReadFile(directory + DATA + name);
        if (bytes.size() < 204) {
            ADD_FAILURE() << name << " is " << bytes.size() << " bytes";
            continue;
        }
        uint32_t number = 0;
        for (int i = 3; i >= 0; --i) number = number << 8 | static_cast<uint8_t>(bytes[200 + i]);
        numbers.push_back(number);
    }
    return numbers;
}

// Each frame costs 20 ms for its name's look, 20 ms for its open, 276.640 ms
// for its 138 320 bytes and 1 ms for the handler: 317.640 ms, less than the
// ten frame times of 333.333 ms, so every tenth frame is recorded.
TEST(RecorderClock, AloneItRecordsEveryTenthFrame) {
    ScratchDir dir;
    HostRun run = RunHost({"--objects", "recorder"}, dir.Path());
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(RecordedFrames(dir.Path()),
              (std::vector<uint32_t>{1, 11, 21, 31, 41, 51, 61, 71}));
    EXPECT_NE(run.log.find(", frames lost 63, clock 2.684 s\n"), std::string::npos) << run.log;
}

// Both are sent frame 1; each then gets the frames captured after its
// readiness reached the camera, which the other's work delays.
TEST(RecorderClock, BesideVedroluxEachGetsTheFramesItIsReadyFor) {
    ScratchDir dir;
    HostRun run = RunHost({"--objects", "vedrolux,recorder"}, dir.Path());
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(RecordedFrames(dir.Path()), (std::vector<uint32_t>{1, 38, 50, 73}));
    EXPECT_NE(run.console.find("\nFrameNumber 4a FieldCounter 94 ColorFreq "), std::string::npos)
        << run.console;
    EXPECT_NE(run.log.find("vedrolux-host: vedrolux: handled 5, acknowledged 5, files failed 0, "
                           "blocks refused 0\nvedrolux-host: recorder: handled 4, acknowledged 4, "
                           "files failed 0, blocks refused 0\n"),
              std::string::npos)
        << run.log;
    EXPECT_NE(run.log.find(", frames lost 66, clock 2.751 s\n"), std::string::npos) << run.log;
}

// Each frame's line of the frame log: the objects that took it, each with
// the frames it handled before ("name:step").
std::vector<std::string> FrameObjects(const std::string& log) {
    std::vector<std::string> frames;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        testjson::Value value;
        if (!testjson::Parser(line).Parse(&value)) {
            ADD_FAILURE() << "not JSON: " << line;
            continue;
        }
        if (!value.Has("delivery")) continue;
        std::string objects = value.Has("objects") ? "" : "none";
        for (const testjson::Value& object : value["objects"].items)
            objects += (objects.empty() ? "" : " ") + object["name"].text + ":" +
                       (object["handled"].boolean ? std::to_string(object["step"].Int()) : "-");
        frames.push_back(objects);
    }
    return frames;
}

TEST(RecorderClock, TheFrameLogSaysWhichObjectTookEachFrame) {
    ScratchDir dir;
    HostRun both = RunHost({"--objects", "vedrolux,recorder", "--frame-log", dir.File("both.json")},
                           dir.Path());
    ASSERT_EQ(both.status, 0) << both.log;
    // Frames 1 (both), 37, 38, 49, 50, 51, 73 and 74.
    EXPECT_EQ(FrameObjects(ReadFile(dir.File("both.json"))),
              (std::vector<std::string>{"vedrolux:0 recorder:0", "vedrolux:1", "recorder:1",
                                        "vedrolux:2", "recorder:2", "vedrolux:3", "recorder:3",
                                        "vedrolux:4"}));
    // A run of vedrolux alone says nothing of objects, as before.
    HostRun alone = RunHost({"--frames", "2", "--medium", "M2", "--frame-log",
                             dir.File("alone.json")},
                            dir.Path());
    ASSERT_EQ(alone.status, 0) << alone.log;
    EXPECT_EQ(FrameObjects(ReadFile(dir.File("alone.json"))),
              (std::vector<std::string>{"none", "none"}));
}

}  // namespace
