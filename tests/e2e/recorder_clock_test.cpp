// The frame recorder on the default clock and medium: which camera frames
// it gets and which it loses while its files are written, alone and beside
// vedrolux, as docs/objects.md works them out.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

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

}  // namespace
