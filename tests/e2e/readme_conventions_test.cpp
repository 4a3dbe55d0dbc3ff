// The README's examples of the conventions every tool keeps, re-run: the
// frame log's summary line of the main job, and vedrolux-raw's line for a
// stretched detail band of the main job's dump.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

namespace {

using testsupport::HostRun;
using testsupport::ScratchDir;

// The README's lines that start with `start`, in order.
std::vector<std::string> ReadmeLines(const std::string& start) {
    std::ifstream readme(std::string(VEDROLUX_SOURCE_DIR) + "/README.md");
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(readme, line))
        if (line.rfind(start, 0) == 0) lines.push_back(line);
    return lines;
}

TEST(ReadmeConventions, TheFrameLogsSummaryLineIsTheMainJobs) {
    const std::vector<std::string> quoted = ReadmeLines("{\"vedrolux\":\"summary\"");
    ASSERT_EQ(quoted.size(), 1u);
    ScratchDir dir;
    HostRun run = testsupport::RunHost({"--frame-log", "log.jsonl"}, dir.Path());
    ASSERT_EQ(run.status, 0) << run.log;
    std::istringstream log(testsupport::ReadFile(dir.File("log.jsonl")));
    std::string line, last;
    while (std::getline(log, line)) last = line;
    EXPECT_EQ(last, quoted[0]);
}

TEST(ReadmeConventions, TheRawToolsStretchedBandIsTheMainJobs) {
    // "`wrote raw/v.png (160 x 120, contrast stretched:" and the rest of
    // the sentence on the next line of the README.
    std::ifstream readme(std::string(VEDROLUX_SOURCE_DIR) + "/README.md");
    const std::string text((std::istreambuf_iterator<char>(readme)),
                           std::istreambuf_iterator<char>());
    const size_t at = text.find("`wrote raw/v.png (");
    ASSERT_NE(at, std::string::npos);
    std::string quoted = text.substr(at + 1, text.find('`', at + 1) - at - 1);
    for (char& c : quoted)
        if (c == '\n') c = ' ';
    ScratchDir dir;
    HostRun run = testsupport::RunHost({}, dir.Path());
    ASSERT_EQ(run.status, 0) << run.log;
    HostRun raw = testsupport::Run(
        {testsupport::ToolPath("vedrolux-raw"), "MS/OPEN-R/MW/DATA/P/LAYER_H.RAW", "--out", "raw"},
        dir.Path());
    ASSERT_EQ(raw.status, 0) << raw.log;
    EXPECT_NE(raw.console.find(quoted + "\n"), std::string::npos) << quoted << "\n" << raw.console;
}

}  // namespace
