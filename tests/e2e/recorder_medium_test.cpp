// The frame recorder on a medium that holds files already, and on one that
// fills up: a second run goes on after the first, a file in the way is
// never truncated, and the first file that fails ends the recording with
// one line and the run with the status of a capture whose files failed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"
#include "tests/support/Tmpfs.h"

namespace {

using testsupport::HostRun;
using testsupport::ListFiles;
using testsupport::ReadFile;
using testsupport::RunHost;
using testsupport::ScratchDir;

const char* const DATA = "/OPEN-R/MW/DATA/P";

std::string Name(int number) {
    char name[16];
    std::snprintf(name, sizeof name, "F%07d.FBK", number);
    return name;
}

std::vector<std::string> Names(int first, int last) {
    std::vector<std::string> names;
    for (int number = first; number <= last; ++number) names.push_back(Name(number));
    return names;
}

std::map<std::string, std::string> Contents(const std::string& directory) {
    std::map<std::string, std::string> files;
    for (const std::string& name : ListFiles(directory)) files[name] = ReadFile(directory + "/" + name);
    return files;
}

// The recorder alone on the medium `medium`, `frames` frames of the scene as
// a host without a clock delivers them, each recorded by the host as well.
HostRun Record(const ScratchDir& dir, const std::string& medium, int frames,
               const std::string& recording) {
    return RunHost({"--objects", "recorder", "--instant", "--frames", std::to_string(frames),
                    "--medium", medium, "--record", dir.File(recording)},
                   dir.Path());
}

TEST(RecorderMedium, ASecondRunGoesOnAtTheNextNumber) {
    ScratchDir dir;
    const std::string medium = dir.File("MS");
    ASSERT_EQ(Record(dir, medium, 5, "first").status, 0);
    const std::map<std::string, std::string> before = Contents(medium + DATA);
    ASSERT_EQ(ListFiles(medium + DATA), Names(1, 5));

    HostRun second = Record(dir, medium, 3, "second");
    ASSERT_EQ(second.status, 0) << second.log;
    ASSERT_EQ(ListFiles(medium + DATA), Names(1, 8));
    for (const auto& file : before) EXPECT_EQ(ReadFile(medium + DATA + "/" + file.first), file.second);
    for (int k = 1; k <= 3; ++k) {
        char frame[32];
        std::snprintf(frame, sizeof frame, "/frame-%06d.fbk", k);
        EXPECT_EQ(ReadFile(medium + DATA + "/" + Name(5 + k)), ReadFile(dir.File("second") + frame));
    }
    EXPECT_NE(second.log.find("files on the medium 3 (and 5 from before)"), std::string::npos)
        << second.log;
}

TEST(RecorderMedium, AFileInTheWayIsNeverTruncated) {
    ScratchDir dir;
    const std::string medium = dir.File("MS");
    ASSERT_EQ(std::system(("mkdir -p '" + medium + DATA + "'").c_str()), 0);
    // A recording of three, then a file of someone else's two names on.
    for (int number : {1, 2, 3, 5}) testsupport::WriteFile(medium + DATA + "/" + Name(number), "mine\n");
    HostRun run = Record(dir, medium, 3, "host");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(ListFiles(medium + DATA), Names(1, 7));
    for (int number : {1, 2, 3, 5}) EXPECT_EQ(ReadFile(medium + DATA + "/" + Name(number)), "mine\n");
    EXPECT_EQ(ReadFile(medium + DATA + "/" + Name(4)), ReadFile(dir.File("host/frame-000001.fbk")));
    EXPECT_EQ(ReadFile(medium + DATA + "/" + Name(6)), ReadFile(dir.File("host/frame-000002.fbk")));
    EXPECT_EQ(ReadFile(medium + DATA + "/" + Name(7)), ReadFile(dir.File("host/frame-000003.fbk")));
}

// With no data directory no file can be opened: one line for the first,
// then nothing, every frame still answered; the capture failed.
TEST(RecorderMedium, AMediumWithoutTheDataDirectoryEndsTheRecordingAtOnce) {
    ScratchDir dir;
    const std::string medium = dir.File("MS");
    ASSERT_EQ(std::system(("mkdir -p '" + medium + "/OPEN-R/MW/DATA'").c_str()), 0);
    HostRun run = RunHost({"--objects", "recorder", "--instant", "--frames", "4", "--medium", medium,
                           "--unprepared-medium"},
                          dir.Path());
    EXPECT_EQ(run.status, 4) << run.log;
    EXPECT_EQ(testsupport::CountLines(run.log, "can't open"), 1) << run.log;
    EXPECT_NE(run.log.find("[oid:00000100,prio:1] can't open /MS/OPEN-R/MW/DATA/P/F0000001.FBK\n"),
              std::string::npos)
        << run.log;
    EXPECT_NE(run.log.find("vedrolux-host: recorder: handled 4, acknowledged 4, files failed 1, "
                           "blocks refused 0\n"),
              std::string::npos)
        << run.log;
}

TEST(RecorderMedium, AFullMediumStopsTheRecordingWithOneLine) {
    ScratchDir dir;
    const std::string medium = dir.File("MS");
    // Room for two frames of 138 320 bytes (34 pages each) and not a third.
    testsupport::Tmpfs tmpfs(medium, "300k");
    if (!tmpfs.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    HostRun run = Record(dir, medium, 5, "host");
    EXPECT_EQ(run.status, 4) << run.log;
    EXPECT_EQ(ListFiles(medium + DATA), Names(1, 2)) << "the third, incomplete, is removed";
    EXPECT_EQ(ReadFile(medium + DATA + "/" + Name(2)), ReadFile(dir.File("host/frame-000002.fbk")));
    EXPECT_EQ(testsupport::CountLines(run.log, "prio:1"), 1) << run.log;
    EXPECT_NE(run.log.find("[oid:00000100,prio:1] can't write /MS/OPEN-R/MW/DATA/P/F0000003.FBK\n"),
              std::string::npos)
        << run.log;
    EXPECT_NE(run.log.find("vedrolux-host: recorder: handled 5, acknowledged 5, files failed 1, "
                           "blocks refused 0\n"),
              std::string::npos)
        << run.log;
}

}  // namespace
