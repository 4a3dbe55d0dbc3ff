// What every tool does alike: --version, the tool's name and the build's
// version, the one a run's provenance gives in the frame log's header; and
// --help, which ends with the exit statuses.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/e2e/JsonValue.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

namespace {

using testsupport::HostRun;
using testsupport::ScratchDir;

// The build the frame log's header names.
std::string ProvenanceBuild(const ScratchDir& dir) {
    HostRun run = testsupport::RunHost({"--frames", "0", "--frame-log", "log.jsonl"}, dir.Path());
    EXPECT_EQ(run.status, 0) << run.log;
    std::istringstream lines(testsupport::ReadFile(dir.File("log.jsonl")));
    std::string header;
    std::getline(lines, header);
    testjson::Value value;
    EXPECT_TRUE(testjson::Parse(header, &value)) << header;
    return value["build"].text;
}

TEST(ToolVersion, IsTheBuildTheProvenanceGivesInEveryTool) {
    ScratchDir dir;
    const std::string build = ProvenanceBuild(dir);
    ASSERT_FALSE(build.empty());
    const struct {
        std::string program;
        const char* arguments;
        const char* name;
    } tools[] = {
        {testsupport::ToolPath("vedrolux-host"), "--version", "vedrolux-host"},
        {testsupport::ToolPath("vedrolux-raw"), "--version", "vedrolux-raw"},
        {VEDROLUX_CDT_PATH, "--version", "vedrolux-cdt"},
        {VEDROLUX_CDT_PATH, "learn --version", "vedrolux-cdt"},
        // --version wins over what would be refused otherwise, as --help does.
        {testsupport::ToolPath("vedrolux-host"), "--loop --version", "vedrolux-host"},
    };
    for (const auto& tool : tools) {
        SCOPED_TRACE(tool.program + " " + tool.arguments);
        HostRun run = testsupport::RunInShell(tool.program, tool.arguments, dir.Path());
        EXPECT_EQ(run.status, 0) << run.log;
        EXPECT_EQ(run.console, std::string(tool.name) + " " + build + "\n");
        EXPECT_EQ(run.log, "");
    }
}

// Each tool's help ends with its exit statuses, 0 first.
TEST(ToolHelp, EndsWithTheExitStatuses) {
    ScratchDir dir;
    const struct {
        std::string program;
        const char* arguments;
        const char* lastStatus;
    } tools[] = {
        {testsupport::ToolPath("vedrolux-host"), "--help", "  128 + N          ended by signal N"},
        {testsupport::ToolPath("vedrolux-raw"), "--help", "  2                a bad option\n"},
        {VEDROLUX_CDT_PATH, "--help", "  2                a bad option\n"},
        {VEDROLUX_CDT_PATH, "test --help", "  2                a bad option\n"},
    };
    for (const auto& tool : tools) {
        SCOPED_TRACE(tool.program + " " + tool.arguments);
        HostRun run = testsupport::RunInShell(tool.program, tool.arguments, dir.Path());
        EXPECT_EQ(run.status, 0) << run.log;
        const size_t statuses = run.console.find("\nExit statuses:\n  0 ");
        ASSERT_NE(statuses, std::string::npos) << run.console;
        EXPECT_NE(run.console.find(tool.lastStatus, statuses), std::string::npos) << run.console;
        EXPECT_EQ(run.console.find("\n  --", statuses), std::string::npos)
            << "an option after the statuses";
    }
}

}  // namespace
