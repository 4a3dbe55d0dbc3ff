// A recording that cannot be written ends the run in order, when it
// happens: the failure said at once, the frame in hand finished, stop and
// destroy, the summary, frame log and report written, status 1, and no
// part of the block that failed left in the recording.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/SummaryLine.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

namespace {

using testsupport::HostRun;
using testsupport::ListFiles;
using testsupport::ReadFile;
using testsupport::RunHost;
using testsupport::ScratchDir;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// A tmpfs of 300 KiB, unmounted when the test ends: two blocks of the
// scene's 138 320 bytes fit, the third does not.
class SmallTmpfs {
  public:
    explicit SmallTmpfs(const std::string& path) : path_(path) {
        mounted_ = mkdir(path.c_str(), 0755) == 0 &&
                   mount("tmpfs", path.c_str(), "tmpfs", 0, "size=300k") == 0;
    }
    ~SmallTmpfs() {
        if (mounted_) umount2(path_.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return mounted_; }

  private:
    std::string path_;
    bool mounted_ = false;
};

TEST(RecordingFailure, EndsTheRunInOrderWhenItHappens) {
    ScratchDir dir;
    SmallTmpfs small(dir.File("small"));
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
