// The summary counts the files on the medium this run wrote; files found
// there from before are said apart, and the frame log's summary gives both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/SummaryLine.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

namespace {

using testsupport::HostRun;
using testsupport::RunHost;
using testsupport::ScratchDir;

// The summary's words on the medium's files, up to the files failed.
std::string FilesPart(const std::string& log) {
    const std::string summary = testsupport::SummaryLineOf(log);
    const size_t from = summary.find("files on the medium ");
    const size_t to = summary.find(", files failed ");
    if (from == std::string::npos || to == std::string::npos) return summary;
    return summary.substr(from, to - from);
}

TEST(MediumCount, CountsTheFilesThisRunWroteAndThoseFromBeforeApart) {
    ScratchDir dir;
    const struct {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::string files;
    } runs[] = {
        {"a first frame on a new medium", {"--frames", "1"}, 0, "files on the medium 3"},
        {"nothing delivered",
         {"--lifecycle", "destroy"},
         0,
         "files on the medium 0 (and 3 from before)"},
        // All fourteen again: three rewritten, eleven new.
        {"the main job over them", {}, 0, "files on the medium 14"},
        {"one frame over the main job's",
         {"--frames", "1"},
         0,
         "files on the medium 3 (and 11 from before)"},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        std::vector<std::string> args = run.args;
        args.insert(args.end(), {"--medium", "Mx", "--frame-log", "log.jsonl"});
        HostRun done = RunHost(args, dir.Path());
        EXPECT_EQ(done.status, run.status) << done.log;
        EXPECT_EQ(FilesPart(done.log), run.files) << done.log;
        // The JSON summary: every figure of the line, those from before too.
        const std::string log = testsupport::ReadFile(dir.File("log.jsonl"));
        const std::string last = log.substr(log.rfind('\n', log.size() - 2) + 1);
        testsupport::ExpectSummaryLogLine(last, testsupport::SummaryLineOf(done.log), run.status,
                                          "");
    }
}

}  // namespace
