// What every tool does alike: --version, the tool's name, the project's
// version and the build's commit, the one a run's provenance gives in the
// frame log's header; and
// --help, which ends with the exit statuses.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "rig/sensor/ColorTableFile.h"
#include "sources/InputKinds.h"
#include "sources/Scene.h"
#include "tests/e2e/Json.h"
#include "tests/support/FbkBuilder.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

namespace {

using testsupport::HostRun;
using testsupport::RunLine;
using testsupport::ScratchDir;

// The build the frame log's header names.
std::string ProvenanceBuild(const ScratchDir& dir) {
    // Asking for no frames is enough, since the build stands in the log's first line. The checks
    // here are EXPECT_, not ASSERT_, because googletest's ASSERT_ macros return without a value
    // and so do not compile in a function that returns a string.
    HostRun run = testsupport::RunHost({"--frames", "0", "--frame-log", "log.jsonl"}, dir.Path());
    EXPECT_EQ(run.status, 0) << run.log;
    std::istringstream lines(testsupport::ReadFile(dir.File("log.jsonl")));
    std::string header;
    std::getline(lines, header);
    testjson::Value value;
    EXPECT_TRUE(testjson::Parse(header, &value)) << header;
    return value.at("build").get<std::string>();
}

// The version the top CMakeLists.txt gives in project(vedrolux VERSION ...).
std::string ProjectVersion() {
    // Read from the source tree when the test runs, so the expected version does not come from the
    // tools being checked.
    const std::string text =
        testsupport::ReadFile(std::string(VEDROLUX_SOURCE_DIR) + "/CMakeLists.txt");
    const std::string start = "project(vedrolux VERSION ";
    const size_t at = text.find(start);
    // Empty means not found; the caller asserts that it is not empty before it builds an expected
    // line from it.
    if (at == std::string::npos) return "";
    // The version runs up to the next blank: from "project(vedrolux VERSION 1.2.3 LANGUAGES" comes
    // "1.2.3". A blank therefore has to follow it in CMakeLists.txt; anything written straight
    // after the number would be taken as part of it.
    const size_t from = at + start.size();
    return text.substr(from, text.find(' ', from) - from);
}

// The expected line is put together from two places, the version from CMakeLists.txt and the
// commit from a log that vedrolux-host writes, and every row has to print exactly that line. A
// tool built from another commit than the host fails here.
TEST(ToolVersion, IsTheProjectsAndTheBuildTheProvenanceGivesInEveryTool) {
    ScratchDir dir;
    const std::string build = ProvenanceBuild(dir);
    ASSERT_FALSE(build.empty());
    const std::string version = ProjectVersion();
    ASSERT_FALSE(version.empty());
    // A row's name is what the tool calls itself, kept apart from the path it is run by.
    // vedrolux-cdt is there with and without a subcommand, and both have to give the same line.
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
        HostRun run = RunLine(tool.program, tool.arguments, dir.Path());
        EXPECT_EQ(run.status, 0) << run.log;
        EXPECT_EQ(run.console, std::string(tool.name) + " " + version + ", commit " + build + "\n");
        EXPECT_EQ(run.log, "");
    }
}

// Each tool's help ends with its exit statuses, 0 first.
TEST(ToolHelp, EndsWithTheExitStatuses) {
    ScratchDir dir;
    // lastStatus is looked for as a piece of text: with its line end it must be the end of a line,
    // without it, as in the host's row, more may follow on the line.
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
        HostRun run = RunLine(tool.program, tool.arguments, dir.Path());
        EXPECT_EQ(run.status, 0) << run.log;
        // The heading and the start of its first entry are sought as one text, so a list that
        // begins with any other status is not found. The position then bounds the two searches
        // below to what comes after the heading.
        const size_t statuses = run.console.find("\nExit statuses:\n  0 ");
        ASSERT_NE(statuses, std::string::npos) << run.console;
        EXPECT_NE(run.console.find(tool.lastStatus, statuses), std::string::npos) << run.console;
        EXPECT_EQ(run.console.find("\n  --", statuses), std::string::npos)
            << "an option after the statuses";
        // Every line fits 79 columns, as the option table lays them out.
        std::istringstream lines(run.console);
        std::string line;
        while (std::getline(lines, line)) EXPECT_LE(line.size(), 79u) << line;
    }
}

// The options a help text names: every "--name" in it, or those its
// option table lists.
std::set<std::string> NamedOptions(const std::string& help, bool listedOnly) {
    std::set<std::string> named;
    for (size_t at = help.find("--"); at != std::string::npos; at = help.find("--", at + 2)) {
        // Listed: at the start of a line of the option table, after two blanks.
        const bool lineStart = at >= 3 && help.compare(at - 3, 3, "\n  ") == 0;
        // The name goes on over lower-case letters and hyphens and ends at anything else: "--size
        // WxH" gives "--size", and "--min-samples," gives "--min-samples". The casts are needed
        // because the character functions are undefined for negative values, which a plain char
        // can have.
        size_t end = at + 2;
        while (end < help.size() &&
               (std::islower(static_cast<unsigned char>(help[end])) || help[end] == '-'))
            ++end;
        // Two hyphens right after a letter, a digit or another hyphen belong to a longer word, as
        // in "one--two", and start no option.
        const bool word = at == 0 || !(std::isalnum(static_cast<unsigned char>(help[at - 1])) ||
                                       help[at - 1] == '-');
        // A bare "--" with no letters after it is dropped. With listedOnly, in "\n  --fit HOW, see
        // --size" the first is at index 3, right after the line end and two blanks, and is taken;
        // "--size" is only a mention.
        if (end > at + 2 && word && (!listedOnly || lineStart))
            named.insert(help.substr(at, end - at));
    }
    return named;
}

// A help text names no option the tool lacks; vedrolux-cdt's may name the
// runner's, which it says are vedrolux-host's.
TEST(ToolHelp, NamesOnlyTheToolsOwnOptions) {
    ScratchDir dir;
    // others holds the options a text may mention although its own table does not list them.
    const struct {
        std::string program;
        const char* arguments;
        std::set<std::string> others;
    } tools[] = {
        {testsupport::ToolPath("vedrolux-host"), "--help", {}},
        {testsupport::ToolPath("vedrolux-raw"), "--help", {}},
        {VEDROLUX_CDT_PATH, "--help", {"--record", "--save-color-table"}},
        {VEDROLUX_CDT_PATH, "show --help", {"--save-color-table"}},
        {VEDROLUX_CDT_PATH, "source --help", {"--save-color-table"}},
    };
    for (const auto& tool : tools) {
        SCOPED_TRACE(tool.program + " " + tool.arguments);
        HostRun run = RunLine(tool.program, tool.arguments, dir.Path());
        // Compares the text with itself: what its table lists, plus the row's exceptions, has to
        // cover every option mentioned anywhere in it.
        std::set<std::string> own = NamedOptions(run.console, true);
        own.insert(tool.others.begin(), tool.others.end());
        // Without this an empty help text would pass, as the loop below would have nothing to
        // check. With the two exceptions of "vedrolux-cdt --help" at least one option must come
        // from the table; with no exceptions, three.
        EXPECT_GT(own.size(), 2u) << run.console;
        for (const std::string& option : NamedOptions(run.console, false))
            EXPECT_EQ(own.count(option), 1u) << option << " is not an option here";
    }
}

// --list-scenes gives a line a scene: its name, then what it shows; every
// name listed is one --scene takes, and nothing is made.
TEST(ToolScenes, AreListedByNameWithWhatTheyShow) {
    ScratchDir dir;
    std::string expected;
    for (const std::string& name : sources::SceneNames()) {
        const std::string description = sources::SceneDescription(name);
        ASSERT_FALSE(description.empty()) << name;
        // Descriptions start at the eleventh column: a name of four letters gets six blanks. A
        // name may have ten letters at most, because the subtraction is unsigned and would wrap to
        // a length std::string cannot make.
        expected += name + std::string(10 - name.size(), ' ') + description +
                    (name == sources::DEFAULT_SCENE ? " (the default)" : "") + "\n";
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
        HostRun run = RunLine(tool.program, tool.arguments, dir.Path());
        EXPECT_EQ(run.status, 0) << run.log;
        EXPECT_EQ(run.console, expected);
        EXPECT_EQ(run.log, "");
        // Both tools run in the one directory, so a file left by the first would show in the
        // second's check as well. MS is asked for separately, so the check does not depend on how
        // the listing treats directories.
        EXPECT_EQ(testsupport::ListFiles(dir.Path()), std::vector<std::string>{});
        EXPECT_FALSE(testsupport::FileExists(dir.File("MS")));
    }
    // Comes after the checks that the directory is empty, since these are real runs in it. No
    // frames are asked for: only whether the name is accepted matters.
    for (const std::string& name : sources::SceneNames()) {
        HostRun run = testsupport::RunHost({"--scene", name, "--frames", "0"}, dir.Path());
        EXPECT_EQ(run.status, 0) << name << ": " << run.log;
    }
}

// An option that does nothing for the inputs given is said so, one line in
// the same form in every tool, and the run goes on.
TEST(ToolIgnoredOptions, AreSaidTheSameWayInEveryTool) {
    ScratchDir dir;
    ASSERT_EQ(std::system(("mkdir '" + dir.File("rec") + "'").c_str()), 0);
    // Two blocks, so that the row asking --loop for three frames has to start over. The five zeros
    // in the name leave room for one digit.
    for (int i = 1; i <= 2; ++i)
        testsupport::FbkBuilder::Standard(16, 8, i).WriteFile(
            dir.File("rec/frame-00000" + std::to_string(i) + ".fbk"));
    // A mask of LAYER_M's size for the block, a picture and its mask.
    auto ppm = [&dir](const std::string& name, int width, int height, uint8_t value) {
        FILE* file = std::fopen(dir.File(name).c_str(), "wb");
        // Leaves only the lambda when it fails; the test itself goes on without the picture.
        ASSERT_NE(file, nullptr);
        std::fprintf(file, "P6\n%d %d\n255\n", width, height);
        // Three bytes a pixel, all of one value: the 8 by 4 mask has 96.
        const std::string pixels(3 * static_cast<size_t>(width) * height, static_cast<char>(value));
        std::fwrite(pixels.data(), 1, pixels.size(), file);
        std::fclose(file);
    };
    ppm("mask.ppm", 8, 4, 255);
    ppm("picture.ppm", 32, 8, 90);
    ppm("picture-mask.ppm", 32, 8, 0);
    std::vector<uint8_t> table = rig::sensor::EmptyCdtRecord();
    rig::sensor::CdtChannelRecord channel{-1, {}};
    channel.channel.bit = 1;
    rig::sensor::PutCdtChannel(&table, 0, channel);
    std::string error;
    ASSERT_TRUE(rig::sensor::WriteColorTableFile(dir.File("one.cdt"), table, &error)) << error;

    const std::string host = testsupport::ToolPath("vedrolux-host");
    const std::string raw = testsupport::ToolPath("vedrolux-raw");
    const std::string cdt = VEDROLUX_CDT_PATH;
    // The shared endings start with a blank, and each row puts the option's name in front.
    const std::string size = " is ignored: frame block files carry their own size";
    const std::string fit = " is ignored: only pictures are fitted, and none is given";
    // Options are tried where they do nothing and, with said left empty, where they take effect:
    // --fit with blocks alone is noted, but with a picture in the list it is not.
    const struct {
        std::string program;
        std::string arguments;
        std::string said;  // the line, without the tool's name; empty: none
    } rows[] = {
        {host, "--input rec --size 48x36", "--size" + size},
        {host, "--input rec --fit pad", "--fit" + fit},
        {host, "--fit stretch", "--fit" + fit},
        {host, "--input rec picture.ppm --fit pad --size 48x36", ""},
        {host, "--paced",
         "--paced is ignored: frames from pictures and the scene keep the camera's pace anyway; "
         "only frame block files are paced by it"},
        {host, "--input rec --paced", ""},
        {host, "--input picture.ppm --loop --frames 2",
         "--loop is ignored: a list with pictures starts over anyway"},
        {host, "--input rec --loop --frames 3", ""},
        {raw, "rec/frame-000001.fbk --size 16x8 --out pictures", "--size" + size},
        {cdt, "test --table one.cdt --size 32x24 rec/frame-000001.fbk mask.ppm", "--size" + size},
        {cdt, "test --table one.cdt --fit pad rec/frame-000001.fbk mask.ppm", "--fit" + fit},
        {cdt,
         "learn --table new.cdt --channel 0 --bit 1 --min-samples 1 --fit pad "
         "rec/frame-000001.fbk mask.ppm",
         "--fit" + fit},
        {cdt, "test --table one.cdt --fit pad picture.ppm picture-mask.ppm", ""},
    };
    const std::string name[] = {"vedrolux-host: ", "vedrolux-raw: ", "vedrolux-cdt: "};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.program + " " + row.arguments);
        // What an earlier run wrote is cleared first, so that files found afterwards come from the
        // run just made.
        std::system(("rm -rf '" + dir.File("MS") + "' '" + dir.File("pictures") + "'").c_str());
        HostRun run = RunLine(row.program, row.arguments, dir.Path());
        EXPECT_EQ(run.status, 0) << run.log;
        const std::string tool = row.program == host  ? name[0]
                                 : row.program == raw ? name[1]
                                                      : name[2];
        // Other lines of the log are left alone, but all notes are gathered and compared as a
        // list, so one said twice, or a second one, fails too.
        std::vector<std::string> said;
        std::istringstream lines(run.log);
        std::string line;
        while (std::getline(lines, line))
            if (line.find(" is ignored: ") != std::string::npos) said.push_back(line);
        EXPECT_EQ(said, row.said.empty() ? std::vector<std::string>{}
                                         : std::vector<std::string>{tool + row.said});
        // --quiet leaves the note out in every tool, and the run as it was.
        std::system(("rm -rf '" + dir.File("MS") + "' '" + dir.File("pictures") + "'").c_str());
        HostRun quiet = RunLine(row.program, row.arguments + " --quiet", dir.Path());
        EXPECT_EQ(quiet.status, 0) << quiet.log;
        EXPECT_EQ(quiet.log.find(" is ignored: "), std::string::npos) << quiet.log;
        // With --quiet vedrolux-raw prints nothing at all, so a picture it wrote shows that it did
        // its work. The other two keep their console output, which must equal that of the run
        // before.
        if (row.program == raw) {
            EXPECT_EQ(quiet.console, "");
            EXPECT_TRUE(testsupport::FileExists(dir.File("pictures/LAYER_H.png")));
        } else {
            EXPECT_EQ(quiet.console, run.console);
        }
    }
}

}  // namespace
