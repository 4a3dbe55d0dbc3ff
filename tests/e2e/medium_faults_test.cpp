// Faults of the medium, end to end: the runner on a medium where the data
// directory is missing or is a file, where output names are directories,
// and where there is no room. Each time the writers log their line, the
// object goes on to the next frame, readiness follows every handled frame
// and the runner's summary counts the files that failed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/HostileRuns.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"
#include "tests/support/Tmpfs.h"

namespace {

using testsupport::CountLines;
using testsupport::HostRun;
using testsupport::ListFiles;
using testsupport::RunHost;
using testsupport::ScratchDir;

const char* const DATA = "/MS/OPEN-R/MW/DATA/P/";

// Five frames: the four steps that write files, then one tag line.
std::vector<std::vector<uint8_t>> FiveFrames() {
    std::vector<std::vector<uint8_t>> blocks;
    for (int i = 0; i < 5; ++i) blocks.push_back(hostile::Frame(5).Bytes());
    return blocks;
}

// The file each writer tries first, in the order of the schedule: with no
// file to be had, the channel images stop at the first.
std::vector<std::string> FirstFileOfEveryWriter() {
    return {"LAYER_H.BMP", "LAYER_H.RAW",  "LAYER_HR.BMP", "LAYER_M.BMP",
            "LAYER_L.BMP", "LAYER_C0.BMP", "LAYER_M2.BMP"};
}

bool MakeDirectories(const std::string& path) {
    return std::system(("mkdir -p '" + path + "'").c_str()) == 0;
}

bool MakeFile(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "w");
    return file != nullptr && std::fputs("not a directory\n", file) >= 0 && std::fclose(file) == 0;
}

std::string Summary(int64_t files, int64_t failed) {
    return "frames delivered 5, handled 5, acknowledged 5, files on the medium " +
           std::to_string(files) + ", files failed " + std::to_string(failed) + ", regions alive 0";
}

struct MediumFault {
    const char* name;
    // Lays out the medium directory `medium` before the run.
    bool (*prepare)(const std::string& medium);
    // The runner makes OPEN-R/MW/DATA/P unless told not to.
    bool unprepared;
    // Files that get "can't open", in the order they are tried.
    std::vector<std::string> cannotOpen;
    // Regular files left in the data directory.
    std::vector<std::string> written;
};

bool NoDataDirectory(const std::string& medium) {
    return MakeDirectories(medium + "/OPEN-R/MW/DATA");
}

bool DataDirectoryIsAFile(const std::string& medium) {
    return MakeDirectories(medium + "/OPEN-R/MW/DATA") && MakeFile(medium + "/OPEN-R/MW/DATA/P");
}

// LAYER_M.BMP and LAYER_C3.BMP are directories: the second frame writes
// nothing, the channel images stop after bit 2, LAYER_M2.BMP still comes.
bool OutputNamesAreDirectories(const std::string& medium) {
    const std::string data = medium + "/OPEN-R/MW/DATA/P/";
    return MakeDirectories(data + "LAYER_M.BMP") && MakeDirectories(data + "LAYER_C3.BMP");
}

void PrintTo(const MediumFault& c, std::ostream* out) { *out << c.name; }

class MediumFaults : public ::testing::TestWithParam<MediumFault> {};

TEST_P(MediumFaults, WritersLogTheirLineAndTheScheduleGoesOn) {
    const MediumFault& c = GetParam();
    ScratchDir dir;
    const std::string medium = dir.File("medium");
    ASSERT_TRUE(c.prepare(medium));
    std::vector<std::string> args = hostile::Inputs(dir, FiveFrames());
    args.insert(args.end(), {"--medium", medium});
    if (c.unprepared) args.push_back("--unprepared-medium");
    HostRun run = RunHost(args, dir.Path());

    // The object carried on, but the capture failed.
    ASSERT_EQ(run.status, 4) << run.log;
    EXPECT_EQ(run.console, std::string(hostile::SCHEDULE_CONSOLE) + hostile::FRAME5_TAG_LINE);
    std::vector<std::string> expected;
    for (const std::string& name : c.cannotOpen) expected.push_back("can't open " + (DATA + name));
    EXPECT_EQ(hostile::ObjectLog(run.log), expected);
    EXPECT_EQ(ListFiles(medium + "/OPEN-R/MW/DATA/P"), c.written);
    EXPECT_EQ(CountLines(run.log, Summary(c.written.size(), c.cannotOpen.size())), 1) << run.log;
}

INSTANTIATE_TEST_SUITE_P(
    Medium, MediumFaults,
    ::testing::Values(
        MediumFault{"DataDirectoryMissing", NoDataDirectory, true, FirstFileOfEveryWriter(), {}},
        MediumFault{"DataDirectoryIsARegularFile",
                    DataDirectoryIsAFile,
                    true,
                    FirstFileOfEveryWriter(),
                    {}},
        MediumFault{"OutputNamesAreDirectories",
                    OutputNamesAreDirectories,
                    false,
                    {"LAYER_M.BMP", "LAYER_C3.BMP"},
                    {"LAYER_C0.BMP", "LAYER_C1.BMP", "LAYER_C2.BMP", "LAYER_H.BMP", "LAYER_H.RAW",
                     "LAYER_HR.BMP", "LAYER_L.BMP", "LAYER_M2.BMP"}}),
    [](const ::testing::TestParamInfo<MediumFault>& info) { return std::string(info.param.name); });

TEST(MediumFaults, TheDataDirectoryThatIsAFileStaysAsItWas) {
    ScratchDir dir;
    const std::string medium = dir.File("medium");
    ASSERT_TRUE(DataDirectoryIsAFile(medium));
    std::vector<std::string> args = hostile::Inputs(dir, FiveFrames());
    args.insert(args.end(), {"--medium", medium, "--unprepared-medium"});
    ASSERT_EQ(RunHost(args, dir.Path()).status, 4);
    EXPECT_EQ(testsupport::ReadFile(medium + "/OPEN-R/MW/DATA/P"), "not a directory\n");
}

// Every write fails once the file is open: each file's "can't write" line,
// no incomplete file left, and the channel images stop at the first.
TEST(MediumFaults, AFullMediumGivesCantWriteForEveryFileAndLeavesNone) {
    ScratchDir dir;
    const std::string medium = dir.File("medium");
    // The medium follows no link, so a full file system of its own stands
    // for a medium with no room.
    testsupport::Tmpfs tmpfs(medium, "64k");
    if (!tmpfs.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here (not root)";
    ASSERT_TRUE(tmpfs.Fill());
    ASSERT_TRUE(MakeDirectories(medium + "/OPEN-R/MW/DATA/P"));
    std::vector<std::string> args = hostile::Inputs(dir, FiveFrames());
    args.insert(args.end(), {"--medium", medium});
    HostRun run = RunHost(args, dir.Path());

    ASSERT_EQ(run.status, 4) << run.log;
    EXPECT_EQ(run.console, std::string(hostile::SCHEDULE_CONSOLE) + hostile::FRAME5_TAG_LINE);
    std::vector<std::string> expected;
    for (const std::string& name : FirstFileOfEveryWriter())
        expected.push_back("can't write " + (DATA + name));
    EXPECT_EQ(hostile::ObjectLog(run.log), expected);
    EXPECT_EQ(ListFiles(medium + "/OPEN-R/MW/DATA/P"), std::vector<std::string>{});
    EXPECT_EQ(CountLines(run.log, Summary(0, 7)), 1) << run.log;
}

}  // namespace
