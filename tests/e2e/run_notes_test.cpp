// The runner's notes beside the summary: fewer frames delivered than asked
// for, a --size that frame block files do not use, a script that never
// starts the object; none of them with --quiet.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/FbkBuilder.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

namespace {

using testsupport::HostRun;
using testsupport::ScratchDir;

const std::string PPM = std::string(VEDROLUX_SOURCE_DIR) + "/tests/pictures/fixtures/rgb-5x3.ppm";

struct NoteCase {
    const char* name;
    // "@" is the scratch directory, holding rec/ of three frame blocks.
    std::vector<std::string> args;
    // The lines before the summary.
    std::vector<std::string> notes;
};

const NoteCase CASES[] = {
    {"the blocks as asked", {"--input", "@/rec"}, {}},
    {"more frames than blocks",
     {"--input", "@/rec", "--frames", "5"},
     {"vedrolux-host: only 3 of the 5 frames asked for were delivered: the inputs hold 3 "
      "(--loop plays them again)"}},
    {"a script of more frames than blocks",
     {"--input", "@/rec", "--lifecycle", "start,frames:1,frames:3,stop,destroy"},
     {"vedrolux-host: only 3 of the 4 frames asked for were delivered: the inputs hold 3 "
      "(--loop plays them again)"}},
    {"one block of two frames",
     {"--input", "@/rec/frame-000001.fbk", "--frames", "2"},
     {"vedrolux-host: only 1 of the 2 frames asked for was delivered: the inputs hold 1 "
      "(--loop plays them again)"}},
    {"looped blocks", {"--input", "@/rec", "--loop", "--frames", "5"}, {}},
    {"a size for blocks only",
     {"--input", "@/rec", "--size", "48x36"},
     {"vedrolux-host: --size is ignored: frame block files carry their own size"}},
    {"a size for blocks and a picture", {"--input", "@/rec", PPM, "--size", "48x36"}, {}},
};

class RunNotes : public ::testing::TestWithParam<NoteCase> {};

// The runner's lines of a run of the case in a fresh scratch directory, the
// summary last; `quiet` adds --quiet.
std::vector<std::string> RunnerLines(const NoteCase& c, bool quiet, std::string* console) {
    ScratchDir dir;
    EXPECT_EQ(std::system(("mkdir '" + dir.File("rec") + "'").c_str()), 0);
    for (int i = 1; i <= 3; ++i)
        testsupport::FbkBuilder::Standard(16, 4, i).WriteFile(
            dir.File("rec/frame-00000" + std::to_string(i) + ".fbk"));
    std::vector<std::string> args;
    for (std::string arg : c.args) {
        if (arg[0] == '@') arg = dir.Path() + arg.substr(1);
        args.push_back(arg);
    }
    if (quiet) args.push_back("--quiet");
    HostRun run = testsupport::RunHost(args, dir.Path());
    EXPECT_EQ(run.status, 0) << run.log;
    *console = run.console;
    std::vector<std::string> lines;
    std::istringstream in(run.log);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("vedrolux-host: ", 0) == 0) lines.push_back(line);
    return lines;
}

TEST_P(RunNotes, StandBeforeTheSummary) {
    std::string console;
    std::vector<std::string> lines = RunnerLines(GetParam(), false, &console);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("vedrolux-host: frames delivered ", 0), 0u) << lines.back();
    lines.pop_back();
    EXPECT_EQ(lines, GetParam().notes);
}

// --quiet leaves the summary alone of the runner's lines, and the object's
// console as it was.
TEST_P(RunNotes, AreLeftOutWhenQuiet) {
    std::string console, quietConsole;
    std::vector<std::string> lines = RunnerLines(GetParam(), false, &console);
    std::vector<std::string> quiet = RunnerLines(GetParam(), true, &quietConsole);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(quiet, std::vector<std::string>{lines.back()});
    EXPECT_EQ(quietConsole, console);
}

std::string CaseName(const ::testing::TestParamInfo<NoteCase>& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Runs, RunNotes, ::testing::ValuesIn(CASES), CaseName);

// A script that asks for frames but never starts the object says so; one
// that starts it, or asks for no frames, does not.
TEST(RunNotes, AScriptWithFramesButNoStartSaysNothingStarted) {
    const std::string line =
        "vedrolux-host: nothing started: the script has frames but no start, so the object "
        "handled none of them\n";
    const struct {
        const char* script;
        bool said;
    } cases[] = {
        {"frames:2,destroy", true},
        {"at:100,stop,destroy", true},
        {"start,frames:2,stop,destroy", false},
        {"frames:0,destroy", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        {
            ScratchDir dir;
            HostRun quiet =
                testsupport::RunHost({"--instant", "--quiet", "--lifecycle", c.script}, dir.Path());
            EXPECT_EQ(testsupport::CountLines(quiet.log, "vedrolux-host: "), 1) << quiet.log;
        }
        ScratchDir dir;
        HostRun run = testsupport::RunHost({"--instant", "--lifecycle", c.script}, dir.Path());
        EXPECT_EQ(run.status, 0) << run.log;
        EXPECT_EQ(run.log.find(line) != std::string::npos, c.said) << run.log;
    }
}

}  // namespace
