// A refused run touches nothing: the frame log, the report and the
// recording of an earlier run keep their bytes, and no directory is made.
// An accepted run replaces the report whole, leaving no file beside it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/FbkBuilder.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

namespace {

using testsupport::FileExists;
using testsupport::HostRun;
using testsupport::ListFiles;
using testsupport::ReadFile;
using testsupport::RunHost;
using testsupport::ScratchDir;

// The bytes planted before a run. They differ from anything a new log would hold, so a run that
// merely opened the file for writing and then stopped would be seen. The words "an earlier run"
// are searched for again once an accepted run has replaced the log.
const std::string OLD_LOG = "{\"delivery\":1,\"from\":\"an earlier run\"}\n";
const std::string OLD_REPORT = "<!DOCTYPE html><p>an earlier report</p>\n";

// Creates the file or cuts an existing one to nothing; its directory must already be there. A
// failed ASSERT returns from this function only, so the calling test is marked failed but goes on
// to its next line.
void Write(const std::string& path, const std::string& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// One command line that must be turned down. Every row runs against the same prepared directory,
// so a row can point at whatever obstacle it needs there.
struct RefusedRun {
    const char* name;
    // "@" stands for the scratch directory.
    std::vector<std::string> args;
    // The rows keep two kinds of refusal apart: 1 where the file system stands in the way, such as
    // a missing input or an occupied path, and 2 where the arguments clash with each other or do
    // not parse.
    int status;
    // A word of the one line that says why.
    std::string named;
};

// Many rows pair the bad argument with outputs that would be fine by themselves. A run that opened
// those outputs first and found the bad argument later would spoil the kept files or leave a
// directory behind, and the row would fail.
const RefusedRun REFUSED[] = {
    {"a medium that cannot be made",
     {"--medium", "/proc/x", "--frame-log", "@/keep.jsonl"},
     1,
     "/proc/x"},
    {"a medium that is a file",
     {"--medium", "@/afile", "--report", "@/keep.html", "--frame-log", "@/keep.jsonl"},
     1,
     "afile"},
    {"a medium inside a file", {"--medium", "@/afile/MS", "--report", "@/keep.html"}, 1, "afile"},
    {"a bad medium with a recording", {"--medium", "/proc/x", "--record", "@/rec"}, 1, "/proc/x"},
    {"a data directory that is a file",
     {"--medium", "@/halfway", "--record", "@/rec", "--frame-log", "@/keep.jsonl"},
     1,
     "DATA"},
    {"a missing input",
     {"--input", "@/gone.fbk", "--report", "@/keep.html", "--frame-log", "@/keep.jsonl", "--record",
      "@/rec"},
     1,
     "gone.fbk"},
    {"a recording into an old one",
     {"--record", "@/old", "--frame-log", "@/keep.jsonl", "--report", "@/keep.html"},
     1,
     "old"},
    {"a recording in a missing directory",
     {"--record", "@/no/rec", "--frame-log", "@/keep.jsonl"},
     1,
     "no/rec"},
    {"a frame log that is a directory",
     {"--frame-log", "@/old", "--report", "@/keep.html"},
     1,
     "old"},
    {"a report in a missing directory",
     {"--report", "@/no/report.html", "--frame-log", "@/keep.jsonl", "--record", "@/rec"},
     1,
     "no/report.html"},
    // Renamed over, a device would be replaced by a file.
    {"a report onto a device",
     {"--report", "/dev/null", "--frame-log", "@/keep.jsonl", "--record", "@/rec"},
     1,
     "--report /dev/null: not a regular file"},
    // Two outputs on one file would destroy each other.
    {"a frame log and a report on one file",
     {"--frame-log", "@/keep.html", "--report", "@/keep.html"},
     2,
     "/keep.html: the same file as --frame-log "},
    {"a colour table saved onto the frame log",
     {"--frame-log", "@/keep.jsonl", "--save-color-table", "@/keep.jsonl"},
     2,
     "/keep.jsonl: the same file as --frame-log "},
    {"a report that climbs back onto the frame log",
     {"--frame-log", "@/keep.jsonl", "--report", "@/old/../keep.jsonl"},
     2,
     "/old/../keep.jsonl: the same file as --frame-log "},
    {"a medium that is the recording",
     {"--medium", "@/rec", "--record", "@/rec"},
     2,
     "/rec: the same directory as --medium "},
    // The object writes the medium; the recorder owns its directory.
    {"a report inside the medium",
     {"--medium", "@/MS", "--report", "@/MS/run.html", "--frame-log", "@/keep.jsonl"},
     2,
     "/MS/run.html: inside the medium directory "},
    {"a recording inside the default medium",
     {"--record", "MS/rec"},
     2,
     "--record MS/rec: inside the medium directory ./MS"},
    {"a frame log inside the recording",
     {"--record", "@/rec", "--frame-log", "@/rec/log.jsonl", "--report", "@/keep.html"},
     2,
     "/rec/log.jsonl: inside the recording directory "},
    {"a medium inside the recording",
     {"--record", "@/old", "--medium", "@/old/MS"},
     2,
     "/old/MS: inside the recording directory "},
    {"a bad option after the outputs",
     {"--frame-log", "@/keep.jsonl", "--report", "@/keep.html", "--frames", "-3"},
     2,
     "--frames"},
    {"a bad script after the outputs",
     {"--frame-log", "@/keep.jsonl", "--record", "@/rec", "--lifecycle", "start,"},
     2,
     "--lifecycle"},
};

class RefusedRuns : public ::testing::TestWithParam<RefusedRun> {};

// The files to be kept are written and compared for every row, also where the row does not name
// them, so a stray write shows as well as an expected one.
TEST_P(RefusedRuns, LeaveEveryFileAsItWasAndMakeNoDirectory) {
    const RefusedRun& c = GetParam();
    ScratchDir dir;
    Write(dir.File("keep.jsonl"), OLD_LOG);
    Write(dir.File("keep.html"), OLD_REPORT);
    Write(dir.File("afile"), "a file, not a directory\n");
    // "old" serves several rows: as a recording already made, as a directory where a file is
    // wanted, and as a step in a path that climbs back out. "halfway" is a medium whose
    // directories exist only down to MW.
    ASSERT_EQ(
        std::system(
            ("mkdir -p '" + dir.File("old") + "' '" + dir.File("halfway/OPEN-R/MW") + "'").c_str()),
        0);
    // A file takes the place of the last directory but one, so the medium looks usable until the
    // run gets as far as DATA.
    Write(dir.File("halfway/OPEN-R/MW/DATA"), "in the way\n");
    const std::vector<uint8_t> frame = testsupport::FbkBuilder::Standard(16, 4, 1).Bytes();
    Write(dir.File("old/frame-000001.fbk"), std::string(frame.begin(), frame.end()));

    std::vector<std::string> args;
    for (std::string arg : c.args) {
        // Only a leading "@" is replaced: "@/rec" becomes the scratch path followed by "/rec". An
        // argument such as "MS/rec" stays relative to the directory the run is given. The loop
        // works on a copy, so the row itself is not changed.
        if (arg[0] == '@') arg = dir.Path() + arg.substr(1);
        args.push_back(arg);
    }
    HostRun run = RunHost(args, dir.Path());
    EXPECT_EQ(run.status, c.status) << run.log;
    EXPECT_EQ(testsupport::CountLines(run.log, ""), 1) << run.log;
    // A part of the line is enough because the scratch path differs from run to run. Thus
    // "/keep.html: the same file as --frame-log " begins after the first scratch path and stops
    // just before the second.
    EXPECT_NE(run.log.find(c.named), std::string::npos) << run.log;
    EXPECT_EQ(run.console, "");

    EXPECT_EQ(ReadFile(dir.File("keep.jsonl")), OLD_LOG);
    EXPECT_EQ(ReadFile(dir.File("keep.html")), OLD_REPORT);
    EXPECT_EQ(ReadFile(dir.File("old/frame-000001.fbk")), std::string(frame.begin(), frame.end()));
    EXPECT_EQ(ListFiles(dir.File("old")), (std::vector<std::string>{"frame-000001.fbk"}));
    // ListFiles does not report directories: "old" and "halfway" are present but not expected
    // here. This catches leftover files only, so the directories a run might make are looked for
    // by name below. The comparison also depends on the order of the names.
    EXPECT_EQ(ListFiles(dir.Path()),
              (std::vector<std::string>{"afile", "keep.html", "keep.jsonl"}));
    EXPECT_FALSE(FileExists(dir.File("rec")));
    EXPECT_FALSE(FileExists(dir.File("MS")));
    // P could exist only if the run had put a directory in place of the DATA file.
    EXPECT_FALSE(FileExists(dir.File("halfway/OPEN-R/MW/DATA/P")));
    struct stat device;
    // For the row that names /dev/null as its report: had the run renamed a finished page over it,
    // the path would now be a regular file and not a character device.
    ASSERT_EQ(stat("/dev/null", &device), 0);
    EXPECT_TRUE(S_ISCHR(device.st_mode));
}

// Test names may hold only letters, digits and underscores, so "a medium that is a file" becomes
// "a_medium_that_is_a_file". Names must stay unique after this, so two rows may not differ in
// punctuation alone. The cast is needed because isalnum is undefined for negative char values.
std::string CaseName(const ::testing::TestParamInfo<RefusedRun>& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedRuns, ::testing::ValuesIn(REFUSED), CaseName);

// Links lead two outputs onto one file, or an output into the medium:
// refused, and the file they lead to keeps its bytes.
TEST(OutputsApart, LinksAreFollowedToTheFileTheyName) {
    ScratchDir dir;
    Write(dir.File("keep.html"), OLD_REPORT);
    // The target is relative and is resolved from the link's own directory, so it leads to the
    // keep.html beside it.
    ASSERT_EQ(symlink("keep.html", dir.File("soft.jsonl").c_str()), 0);
    // A hard link has no target to follow: both names are equal entries for one file. Resolving
    // the paths leaves them different, so only the identity of the file itself can show the clash.
    ASSERT_EQ(link(dir.File("keep.html").c_str(), dir.File("hard.jsonl").c_str()), 0);
    // A first run writes the medium's pictures.
    ASSERT_EQ(RunHost({"--frames", "1"}, dir.Path()).status, 0);
    const std::string picture = dir.File("MS/OPEN-R/MW/DATA/P/LAYER_H.BMP");
    const std::string bytes = ReadFile(picture);
    ASSERT_EQ(symlink(picture.c_str(), dir.File("picture").c_str()), 0);
    // This link leads to a directory. The row that uses it names a table that does not exist yet,
    // so the place must be worked out from the directory part of the path.
    ASSERT_EQ(symlink("MS/OPEN-R", dir.File("tree").c_str()), 0);
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string line;
    } rows[] = {
        {"a symbolic link",
         {"--frame-log", "soft.jsonl", "--report", "keep.html"},
         "--report keep.html: the same file as --frame-log soft.jsonl"},
        {"a hard link",
         {"--report", "keep.html", "--frame-log", "hard.jsonl"},
         "--report keep.html: the same file as --frame-log hard.jsonl"},
        {"the picture the run writes",
         {"--report", "MS/OPEN-R/MW/DATA/P/LAYER_H.BMP"},
         "--report MS/OPEN-R/MW/DATA/P/LAYER_H.BMP: inside the medium directory ./MS, which "
         "the object writes"},
        {"a link to it",
         {"--frame-log", "picture"},
         "--frame-log picture: inside the medium directory ./MS, which the object writes"},
        {"a link into the medium",
         {"--save-color-table", "tree/table.cdt"},
         "--save-color-table tree/table.cdt: inside the medium directory ./MS, which the object "
         "writes"},
    };
    // The rows share one directory, which works because a refused run changes nothing. If one row
    // damages a file, the rows after it fail too, so look at the first failure.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        HostRun run = RunHost(row.args, dir.Path());
        EXPECT_EQ(run.status, 2);
        // The whole log is compared here, which is possible because the rows use relative names
        // and no scratch path gets into the message.
        EXPECT_EQ(run.log, "vedrolux-host: " + row.line + "\n");
        EXPECT_EQ(run.console, "");
        EXPECT_EQ(ReadFile(dir.File("keep.html")), OLD_REPORT);
        EXPECT_EQ(ReadFile(picture), bytes);
        // Looked for where the link leads, since that is where a table written through "tree"
        // would land.
        EXPECT_FALSE(FileExists(dir.File("MS/OPEN-R/table.cdt")));
    }
}

// An output on a file the run reads would destroy what it was given: the
// learnt table a --save-color-table overwrote, a block a frame log did.
TEST(OutputsApart, NoOutputIsAFileTheRunReads) {
    ScratchDir dir;
    // A run of no frames still saves a table, which gives the rows a real one to read back.
    ASSERT_EQ(RunHost({"--frames", "0", "--save-color-table", "t.cdt"}, dir.Path()).status, 0);
    const std::string table = ReadFile(dir.File("t.cdt"));
    // Without this, an empty table would make the later comparison of its bytes prove little.
    ASSERT_EQ(table.size(), 1344u);
    testsupport::FbkBuilder::Standard(16, 4, 1).WriteFile(dir.File("in.fbk"));
    // A second input is needed to show that an output is checked against the later inputs and not
    // just the first.
    testsupport::FbkBuilder::Standard(16, 4, 2).WriteFile(dir.File("in2.fbk"));
    const std::string block = ReadFile(dir.File("in.fbk"));
    const std::string second = ReadFile(dir.File("in2.fbk"));
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string line;
    } rows[] = {
        {"the table saved over the one detected with",
         {"--color-table", "t.cdt", "--save-color-table", "t.cdt"},
         "--save-color-table t.cdt: the same file as --color-table t.cdt"},
        {"a frame log over an input",
         {"--input", "in.fbk", "--frame-log", "./in.fbk"},
         "--frame-log ./in.fbk: the same file as --input in.fbk"},
        {"a report over the second input",
         {"--input", "in.fbk", "in2.fbk", "--report", "in2.fbk"},
         "--report in2.fbk: the same file as --input in2.fbk"},
    };
    // The names need not be spelled alike: "./in.fbk" and "in.fbk" are different strings for one
    // file, and the message repeats each as it was given.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        HostRun run = RunHost(row.args, dir.Path());
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.log, "vedrolux-host: " + row.line + "\n");
        EXPECT_EQ(ReadFile(dir.File("t.cdt")), table);
        EXPECT_EQ(ReadFile(dir.File("in.fbk")), block);
        EXPECT_EQ(ReadFile(dir.File("in2.fbk")), second);
    }
    // One file given twice as an input is read twice, and harms nothing.
    HostRun twice = RunHost({"--input", "in.fbk", "in.fbk", "--medium", "M2"}, dir.Path());
    EXPECT_EQ(twice.status, 0) << twice.log;
}

// A report named by a symbolic link replaces the file the link names; the
// link stays; a device is fine for the frame log, which is written in place.
TEST(AcceptedRun, FollowsALinkToTheReportAndWritesTheLogToADevice) {
    ScratchDir dir;
    Write(dir.File("keep.html"), OLD_REPORT);
    ASSERT_EQ(symlink("keep.html", dir.File("link.html").c_str()), 0);
    HostRun run =
        RunHost({"--frames", "5", "--report", dir.File("link.html"), "--frame-log", "/dev/null"},
                dir.Path());
    ASSERT_EQ(run.status, 0) << run.log;
    struct stat link;
    // lstat looks at the link itself; stat would follow it and report a regular file even with the
    // link intact.
    ASSERT_EQ(lstat(dir.File("link.html").c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
    const std::string page = ReadFile(dir.File("keep.html"));
    // The newline matters: the planted report also begins with the doctype but goes straight on to
    // a paragraph, so it would not pass for a new page.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0u);
    // The page must not leave a working file behind in the directory of the link or its target,
    // which here are the same.
    EXPECT_EQ(ListFiles(dir.Path()), (std::vector<std::string>{"keep.html", "link.html"}));
}

TEST(AcceptedRun, ReplacesTheReportWholeAndLeavesNothingBesideIt) {
    ScratchDir dir;
    Write(dir.File("keep.html"), OLD_REPORT);
    Write(dir.File("keep.jsonl"), OLD_LOG);
    HostRun run = RunHost(
        {"--frames", "5", "--report", dir.File("keep.html"), "--frame-log", dir.File("keep.jsonl")},
        dir.Path());
    ASSERT_EQ(run.status, 0) << run.log;
    const std::string page = ReadFile(dir.File("keep.html"));
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0u);
    // The last 8 bytes are the closing html tag and its newline, so a page cut short fails here
    // although its beginning is right.
    EXPECT_EQ(page.substr(page.size() - 8), "</html>\n");
    const std::string log = ReadFile(dir.File("keep.jsonl"));
    // Shows that the log was started afresh and not added to the end of the earlier one.
    EXPECT_EQ(log.find("an earlier run"), std::string::npos) << log;
    EXPECT_EQ(ListFiles(dir.Path()), (std::vector<std::string>{"keep.html", "keep.jsonl"}));
}

}  // namespace
