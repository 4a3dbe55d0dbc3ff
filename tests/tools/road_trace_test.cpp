// The road counted in a process, as count-road.sh counts the runner's: a
// small program and its object built with -finstrument-functions
// (tools/road/fixture), run with road-trace preloaded, give the figure
// worked out by hand from their sources; a run with no whole road says why
// in one line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/RunHost.h"
#include "tests/support/ScratchDir.h"

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string FixtureDirectory() {
    const std::string program = VEDROLUX_ROAD_FIXTURE;
    return program.substr(0, program.rfind('/'));
}

TEST(RoadTrace, CountsTheFixturesRoadAndSaysWhyThereIsNone) {
    const std::string object = "'" VEDROLUX_ROAD_FIXTURE_OBJECT "'";
    // SendFrame posts (rig -> host -> rig) and returns; the queue delivers
    // (rig -> host), NotifyEntry (-> object) calls NotifyImage (-> intake),
    // whose Band::Rows is a header's, and the writer (-> imagefile) puts
    // two rows on the medium (-> host, back, twice), and all return.
    const char* const ONE_FRAME =
        "files 6, folders 5, folder changes 13 (10 after NotifyEntry)\n"
        "  host <-> imagefile 4\n"
        "  host <-> rig 3\n"
        "  host <-> object 2\n"
        "  intake <-> object 2\n"
        "  imagefile <-> intake 2\n"
        "folders: host imagefile intake object rig\n";
    const struct {
        const char* name;
        std::string program;
        std::string arguments;
        const char* count;
    } rows[] = {
        {"one frame", VEDROLUX_ROAD_FIXTURE, object, ONE_FRAME},
        {"no frame sent", VEDROLUX_ROAD_FIXTURE, object + " no-frame",
         "count-road: the run entered no SendFrame(bool), so the road has no start\n"},
        {"the program ends in the entry", VEDROLUX_ROAD_FIXTURE, object + " exit-inside",
         "count-road: no NotifyEntry(void const*) ended after the first SendFrame(bool)\n"},
        {"a second thread", VEDROLUX_ROAD_FIXTURE, object + " thread",
         "count-road: a second thread ran instrumented code; the road is one thread's\n"},
        {"started by its name on the path", "road_fixture", object, ONE_FRAME},
        {"no addr2line on the path", "PATH=/nonexistent " VEDROLUX_ROAD_FIXTURE, object,
         "count-road: cannot start addr2line: No such file or directory\n"},
        {"a program not instrumented", VEDROLUX_HOST_PATH, "--version",
         "count-road: no instrumented function ran (is the program built with "
         "-finstrument-functions?)\n"},
    };
    for (const auto& row : rows) {
        testsupport::ScratchDir scratch;
        const std::string count = scratch.File("count");
        const testsupport::HostRun run = testsupport::RunInShell(
            "env",
            "VEDROLUX_ROAD_COUNT='" + count + "' VEDROLUX_ROAD_SOURCE='" VEDROLUX_ROAD_FIXTURE_TREE
            "' LD_PRELOAD='" VEDROLUX_ROAD_TRACE "' PATH=\"" + FixtureDirectory() + ":$PATH\" " +
                row.program + " " + row.arguments,
            scratch.Path());
        EXPECT_EQ(run.status, 0) << row.name << ": " << run.log;
        EXPECT_EQ(ReadAll(count), row.count) << row.name;
    }
}

TEST(RoadTrace, WithoutATreeToCountInCountsNothing) {
    testsupport::ScratchDir scratch;
    const std::string count = scratch.File("count");
    const testsupport::HostRun run = testsupport::RunInShell(
        "env",
        "VEDROLUX_ROAD_COUNT='" + count + "' LD_PRELOAD='" VEDROLUX_ROAD_TRACE
        "' '" VEDROLUX_ROAD_FIXTURE "' '" VEDROLUX_ROAD_FIXTURE_OBJECT "'",
        scratch.Path());
    EXPECT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(access(count.c_str(), F_OK), -1);
}

}  // namespace
