// Links planted on the medium, end to end: the object's open of a name that
// is a link, or whose directory is one, fails with the object's own line and
// the run's status for a failed file; nothing outside the medium is written
// or made, and a link is never counted among the files on the medium nor
// read for the report or the frame log.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

namespace {

using testsupport::CountLines;
using testsupport::FileExists;
using testsupport::HostRun;
using testsupport::ReadFile;
using testsupport::RunHost;
using testsupport::ScratchDir;

const char* const DATA = "/OPEN-R/MW/DATA/P/";

bool MakeMedium(const std::string& medium) {
    for (const char* part : {"", "/OPEN-R", "/OPEN-R/MW", "/OPEN-R/MW/DATA", "/OPEN-R/MW/DATA/P"})
        if (mkdir((medium + part).c_str(), 0755) != 0) return false;
    return true;
}

TEST(MediumLinks, AFileOutsideLinkedUnderAnOutputNameIsLeftAsItWasAndNotShown) {
    ScratchDir dir;
    // The file outside is a picture an earlier run made, which the report
    // would show were it read through the link.
    ASSERT_EQ(RunHost({"--medium", "earlier", "--frames", "1"}, dir.Path()).status, 0);
    const std::string precious = ReadFile(dir.File("earlier") + DATA + "LAYER_H.BMP");
    ASSERT_FALSE(precious.empty());
    testsupport::WriteFile(dir.File("precious.bmp"), precious);
    const std::string medium = dir.File("MS");
    ASSERT_TRUE(MakeMedium(medium));
    ASSERT_EQ(symlink(dir.File("precious.bmp").c_str(), (medium + DATA + "LAYER_H.BMP").c_str()),
              0);
    const HostRun run = RunHost(
        {"--medium", medium, "--frames", "3", "--report", "r.html", "--frame-log", "f.jsonl"},
        dir.Path());
    EXPECT_EQ(run.status, 4) << run.log;
    EXPECT_EQ(
        CountLines(run.log, "[oid:00000100,prio:1] can't open /MS/OPEN-R/MW/DATA/P/LAYER_H.BMP"), 1)
        << run.log;
    EXPECT_NE(run.log.find("files on the medium 4, files failed 1,"), std::string::npos) << run.log;
    EXPECT_EQ(ReadFile(dir.File("precious.bmp")), precious);
    // Neither the report nor the frame log reads what the link names.
    const std::string page = ReadFile(dir.File("r.html"));
    EXPECT_EQ(page.find("alt=\"LAYER_H.BMP\""), std::string::npos);
    EXPECT_NE(page.find("alt=\"LAYER_HR.BMP\""), std::string::npos);
    const std::string log = ReadFile(dir.File("f.jsonl"));
    EXPECT_NE(log.find("{\"name\":\"LAYER_H.BMP\",\"bytes\":null,\"ok\":false}"), std::string::npos)
        << log;
}

TEST(MediumLinks, TheRecordersDanglingFirstFileMakesNothingOutside) {
    ScratchDir dir;
    const std::string medium = dir.File("MS");
    ASSERT_TRUE(MakeMedium(medium));
    ASSERT_EQ(symlink(dir.File("made.fbk").c_str(), (medium + DATA + "F0000001.FBK").c_str()), 0);
    const HostRun run = RunHost(
        {"--objects", "recorder", "--instant", "--frames", "3", "--medium", medium}, dir.Path());
    EXPECT_EQ(run.status, 4) << run.log;
    EXPECT_EQ(
        CountLines(run.log, "[oid:00000100,prio:1] can't open /MS/OPEN-R/MW/DATA/P/F0000001.FBK"),
        1)
        << run.log;
    EXPECT_NE(run.log.find("vedrolux-host: frames delivered 3, handled 3, acknowledged 3, "
                           "files on the medium 0, files failed 1, regions alive 0, "),
              std::string::npos)
        << run.log;
    EXPECT_FALSE(FileExists(dir.File("made.fbk")));
}

TEST(MediumLinks, ALinkedDataDirectoryIsWrittenNothing) {
    ScratchDir dir;
    const std::string medium = dir.File("MS");
    ASSERT_TRUE(MakeMedium(medium));
    ASSERT_EQ(rmdir((medium + DATA).c_str()), 0);
    ASSERT_EQ(mkdir(dir.File("elsewhere").c_str(), 0755), 0);
    ASSERT_EQ(symlink(dir.File("elsewhere").c_str(), (medium + "/OPEN-R/MW/DATA/P").c_str()), 0);
    const HostRun run = RunHost({"--medium", medium, "--frames", "3"}, dir.Path());
    EXPECT_EQ(run.status, 4) << run.log;
    EXPECT_EQ(testsupport::ListFiles(dir.File("elsewhere")), std::vector<std::string>{});
    EXPECT_NE(run.log.find("can't open /MS/OPEN-R/MW/DATA/P/LAYER_"), std::string::npos) << run.log;
}

}  // namespace
