// What a run needs is checked before anything is made: the medium that
// --unprepared-medium uses as it is, a table for --save-color-table, and
// every file an option names. Each refusal is one line naming its option,
// status 1 for a file missing or unreadable whatever the option, and
// nothing made.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

namespace {

using testsupport::HostRun;
using testsupport::RunHost;
using testsupport::ScratchDir;

TEST(CheckedBefore, WhatARunNeedsIsRefusedBeforeAnythingIsMade) {
    ScratchDir dir;
    ASSERT_EQ(mkdir(dir.File("folder").c_str(), 0755), 0);
    testsupport::WriteFile(dir.File("plain"), "a file\n");
    // 200 GB, sparse: it takes no disk, and must not be read.
    testsupport::WriteFile(dir.File("huge.txt"), "");
    ASSERT_EQ(truncate(dir.File("huge.txt").c_str(), static_cast<off_t>(200ull << 30)), 0);
    const struct {
        std::vector<std::string> args;
        int status;
        std::string line;
    } rows[] = {
        {{"--unprepared-medium", "--medium", "none"},
         1,
         "medium none: No such file or directory (--unprepared-medium makes nothing)"},
        {{"--unprepared-medium", "--medium", "plain"},
         1,
         "medium plain: not a directory (--unprepared-medium makes nothing)"},
        {{"--save-color-table", "x.cdt", "--objects", "recorder", "--medium", "M"},
         1,
         "--save-color-table x.cdt: no object handed over a colour table"},
        {{"--connections", "nope.txt", "--medium", "M"},
         1,
         "--connections nope.txt: No such file or directory"},
        {{"--connections", "folder", "--medium", "M"}, 1, ""},
        {{"--connections", "huge.txt", "--medium", "M"},
         1,
         "--connections huge.txt: larger than the largest connection table read (16777216 bytes)"},
        {{"--color-table", "nope.cdt", "--medium", "M"},
         1,
         "--color-table nope.cdt: No such file or directory"},
        {{"--input", "nope.fbk", "--medium", "M"}, 1, "nope.fbk: No such file or directory"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.args[0] + " " + row.args[1]);
        const HostRun run = RunHost(row.args, dir.Path());
        EXPECT_EQ(run.status, row.status) << run.log;
        EXPECT_EQ(run.console, "");
        const std::vector<std::string> lines = testsupport::Lines(run.log);
        ASSERT_EQ(lines.size(), 1u) << run.log;
        if (!row.line.empty()) {
            EXPECT_EQ(lines[0], "vedrolux-host: " + row.line);
        } else {
            EXPECT_EQ(lines[0].rfind("vedrolux-host: " + row.args[0] + " " + row.args[1] + ": ", 0),
                      0u)
                << lines[0];
        }
        EXPECT_EQ(testsupport::ListFiles(dir.Path()),
                  (std::vector<std::string>{"huge.txt", "plain"}));
        EXPECT_FALSE(testsupport::FileExists(dir.File("M")));
        EXPECT_FALSE(testsupport::FileExists(dir.File("none")));
    }
}

}  // namespace
