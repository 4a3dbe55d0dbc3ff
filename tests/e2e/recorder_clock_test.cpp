// The frame recorder on the default clock and medium: which camera frames
// it gets and which it loses while its files are written, alone and beside
// vedrolux, as docs/objects.md works them out.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/Json.h"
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

// Both are sent frame 1, and every later frame goes to both: the first
// captured once both readinesses reached the camera, which the work of
// each delays (docs/objects.md works the times out).
TEST(RecorderClock, BesideVedroluxBothGetEveryFrameCapturedWhileTheyAreReady) {
    ScratchDir dir;
    HostRun run = RunHost({"--objects", "vedrolux,recorder"}, dir.Path());
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(RecordedFrames(dir.Path()), (std::vector<uint32_t>{1, 37, 49, 60, 83, 93, 103, 113}));
    // Frames 83, 93, 103 and 113; field counters twice the frame number.
    EXPECT_NE(run.console.find("SAVE LAYER_M2.BMP ... DONE\n"
                               "FrameNumber 53 FieldCounter a6 ColorFreq "),
              std::string::npos)
        << run.console;
    for (const char* tag : {"\nFrameNumber 5d FieldCounter ba ColorFreq ",
                            "\nFrameNumber 67 FieldCounter ce ColorFreq ",
                            "\nFrameNumber 71 FieldCounter e2 ColorFreq "})
        EXPECT_NE(run.console.find(tag), std::string::npos) << tag << run.console;
    EXPECT_EQ(run.log,
              "vedrolux-host: vedrolux: handled 8, acknowledged 8, missed while busy 105, files "
              "failed 0, blocks refused 0\n"
              "vedrolux-host: recorder: handled 8, acknowledged 8, missed while busy 105, files "
              "failed 0, blocks refused 0\n"
              "vedrolux-host: frames captured 113, frames delivered 8, files on the medium 22, "
              "regions alive 0, frames lost 105, clock 4.085 s\n");
}

// Each frame's line of the frame log: the objects that took it, each with
// the frames it handled before ("name:step").
std::vector<std::string> FrameObjects(const std::string& log) {
    std::vector<std::string> frames;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        testjson::Value value;
        if (!testjson::Parse(line, &value)) {
            ADD_FAILURE() << "not JSON: " << line;
            continue;
        }
        if (!value.contains("delivery")) continue;
        std::string objects = value.contains("objects") ? "" : "none";
        for (const testjson::Value& object : value.value("objects", testjson::Value::array()))
            objects += (objects.empty() ? "" : " ") + object.at("name").get<std::string>() + ":" +
                       (object.at("handled").get<bool>()
                            ? std::to_string(object.at("step").get<long long>())
                            : "-");
        frames.push_back(objects);
    }
    return frames;
}

TEST(RecorderClock, TheFrameLogSaysWhichObjectTookEachFrame) {
    ScratchDir dir;
    HostRun both = RunHost({"--objects", "vedrolux,recorder", "--frame-log", dir.File("both.json")},
                           dir.Path());
    ASSERT_EQ(both.status, 0) << both.log;
    // Frames 1, 37, 49, 60, 83, 93, 103 and 113, each to both.
    std::vector<std::string> each;
    for (int step = 0; step < 8; ++step)
        each.push_back("vedrolux:" + std::to_string(step) + " recorder:" + std::to_string(step));
    EXPECT_EQ(FrameObjects(ReadFile(dir.File("both.json"))), each);
    // A run of vedrolux alone says nothing of objects, as before.
    HostRun alone = RunHost({"--frames", "2", "--medium", "M2", "--frame-log",
                             dir.File("alone.json")},
                            dir.Path());
    ASSERT_EQ(alone.status, 0) << alone.log;
    EXPECT_EQ(FrameObjects(ReadFile(dir.File("alone.json"))),
              (std::vector<std::string>{"none", "none"}));
}

}  // namespace
