// Every tool whose standard output cannot be written ends with one line
// and status 1: standard output on /dev/full (the write or the flush
// fails), and a console sent to a file on a full file system, where the
// frame log's status says the same.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"
#include "tests/support/Tmpfs.h"

namespace {

using testsupport::CountLines;
using testsupport::HostRun;
using testsupport::Lines;
using testsupport::ReadFile;
using testsupport::ScratchDir;

bool FullDeviceIsThere() {
    struct stat info;
    return stat("/dev/full", &info) == 0 && S_ISCHR(info.st_mode);
}

// `tool` with `arguments` in `dir`, its standard output on `out`, its
// standard error caught.
HostRun RunWithOutput(const std::string& tool, const std::string& arguments, const std::string& out,
                      const std::string& dir) {
    std::vector<std::string> words = testsupport::Words(arguments);
    words.insert(words.begin(), testsupport::ToolPath(tool));
    return testsupport::Run(words, dir, [&out] {
        const int console = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (console < 0 || dup2(console, 1) < 0) _exit(126);
    });
}

TEST(FullOutput, EveryToolOnAFullDeviceEndsWithOneLineAndStatus1) {
    if (!FullDeviceIsThere()) GTEST_SKIP() << "no /dev/full";
    ScratchDir dir;
    ASSERT_EQ(testsupport::RunHost(
                  {"--frames", "1", "--medium", "M", "--save-color-table", "t.cdt"}, dir.Path())
                  .status,
              0);
    const struct {
        const char* tool;
        const char* arguments;
    } rows[] = {
        {"vedrolux-host", "--help"},
        {"vedrolux-host", "--version"},
        {"vedrolux-host", "--list-scenes"},
        {"vedrolux-host", "--frames 3 --medium M"},
#ifdef VEDROLUX_CDT_PATH
        // The tools built where the pictures' libraries are.
        {"vedrolux-cdt", "--help"},
        {"vedrolux-cdt", "--version"},
        {"vedrolux-cdt", "show --table t.cdt"},
        {"vedrolux-cdt", "source --table t.cdt"},
        {"vedrolux-raw", "--help"},
        {"vedrolux-raw", "--version"},
        {"vedrolux-raw", "M/OPEN-R/MW/DATA/P/LAYER_H.RAW --size 160x120 --out pictures"},
#endif
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.tool) + " " + row.arguments);
        const HostRun run = RunWithOutput(row.tool, row.arguments, "/dev/full", dir.Path());
        EXPECT_EQ(run.status, 1) << run.log;
        EXPECT_EQ(CountLines(run.log, "standard output"), 1) << run.log;
        EXPECT_EQ(CountLines(run.log,
                             std::string(row.tool) + ": standard output: No space left on device"),
                  1)
            << run.log;
    }
}

TEST(FullOutput, AConsoleOnAFullFileSystemIsStatus1InTheFrameLogToo) {
    ScratchDir dir;
    testsupport::Tmpfs full(dir.File("full"), "64k");
    if (!full.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here (not root)";
    ASSERT_TRUE(full.Fill());
    const HostRun run = RunWithOutput("vedrolux-host", "--frames 3 --medium M --frame-log f.jsonl",
                                      dir.File("full/console.txt"), dir.Path());
    EXPECT_EQ(run.status, 1) << run.log;
    EXPECT_EQ(CountLines(run.log, "vedrolux-host: standard output: No space left on device"), 1)
        << run.log;
    const std::vector<std::string> log = Lines(ReadFile(dir.File("f.jsonl")));
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("\"status\":1,\"signal\":null}"), std::string::npos) << log.back();
}

}  // namespace
