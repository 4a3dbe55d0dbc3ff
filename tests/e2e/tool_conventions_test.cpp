// What every tool does alike: --version, the tool's name and the build's
// version, the one a run's provenance gives in the frame log's header; and
// --help, which ends with the exit statuses.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/sensor/Scene.h"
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

// --list-scenes gives a line a scene: its name, then what it shows; every
// name listed is one --scene takes, and nothing is made.
TEST(ToolScenes, AreListedByNameWithWhatTheyShow) {
    ScratchDir dir;
    std::string expected;
    for (const std::string& name : host::SceneNames()) {
        const std::string description = host::SceneDescription(name);
        ASSERT_FALSE(description.empty()) << name;
        expected += name + std::string(10 - name.size(), ' ') + description +
                    (name == host::DEFAULT_SCENE ? " (the default)" : "") + "\n";
    }
    const struct {
        std::string program;
        const char* arguments;
    } tools[] = {
        {testsupport::ToolPath("vedrolux-host"), "--list-scenes"},
        {VEDROLUX_CDT_PATH, "scene --list-scenes"},
    };
    for (const auto& tool : tools) {
        SCOPED_TRACE(tool.program + " " + tool.arguments);
        HostRun run = testsupport::RunInShell(tool.program, tool.arguments, dir.Path());
        EXPECT_EQ(run.status, 0) << run.log;
        EXPECT_EQ(run.console, expected);
        EXPECT_EQ(run.log, "");
        EXPECT_EQ(testsupport::ListFiles(dir.Path()), std::vector<std::string>{});
        EXPECT_FALSE(testsupport::FileExists(dir.File("MS")));
    }
    for (const std::string& name : host::SceneNames()) {
        HostRun run = testsupport::RunHost({"--scene", name, "--frames", "0"}, dir.Path());
        EXPECT_EQ(run.status, 0) << name << ": " << run.log;
    }
}

}  // namespace
