// A recording that cannot be written ends the run in order, when it
// happens: the failure said at once, the frame in hand finished, stop and
// destroy, the summary, frame log and report written, status 1, and no
// part of the block that failed left in the recording.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "tests/e2e/SummaryLine.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"
#include "tests/support/Tmpfs.h"

namespace {

using testsupport::HostRun;
using testsupport::Lines;
using testsupport::ListFiles;
using testsupport::ReadFile;
using testsupport::RunHost;
using testsupport::ScratchDir;

TEST(RecordingFailure, EndsTheRunInOrderWhenItHappens) {
    ScratchDir dir;
    // Two blocks of the scene's 138 320 bytes fit in 300 KiB, the third does not.
    testsupport::Tmpfs small(dir.File("small"), "300k");
    if (!small.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    const std::string rec = dir.File("small/rec");
    HostRun run = RunHost({"--frames", "20", "--record", rec, "--frame-log", dir.File("log.jsonl"),
                           "--report", dir.File("run.html")},
                          dir.Path());
    EXPECT_EQ(run.status, 1) << run.log;
    // Said when it happened, before the summary, and not again.
    const std::vector<std::string> lines = Lines(run.log);
    ASSERT_EQ(lines.size(), 2u) << run.log;
    EXPECT_EQ(lines[0], "vedrolux-host: --record " + rec +
                            "/frame-000003.fbk: No space left on device: the run ends after "
                            "this frame");
    // Frame 3 was in hand: handled and answered, then stop and destroy.
    EXPECT_EQ(lines[1].rfind("vedrolux-host: frames delivered 3, handled 3, acknowledged 3, ", 0),
              0u)
        << lines[1];
    EXPECT_NE(run.console.find("SAVE LAYER_L.BMP ... DONE\n"), std::string::npos);
    EXPECT_EQ(ListFiles(rec), (std::vector<std::string>{"frame-000001.fbk", "frame-000002.fbk"}));
    // The other outputs are whole and say the status.
    const std::vector<std::string> log = Lines(ReadFile(dir.File("log.jsonl")));
    ASSERT_EQ(log.size(), 1u + 3u + 1u);
    testsupport::ExpectSummaryLogLine(log.back(), lines[1], 1, "");
    const std::string page = ReadFile(dir.File("run.html"));
    ASSERT_GT(page.size(), 8u);
    EXPECT_EQ(page.substr(page.size() - 8), "</html>\n");
    EXPECT_NE(page.find("frames delivered 3,"), std::string::npos);
}

}  // namespace
