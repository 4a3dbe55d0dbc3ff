// The figures of a run come from what the system saw, not from the words
// the object logged: a build of the runner that rewords every line the
// object logs (support/RewordedLog.cpp) gives the same summary, status,
// frame log, report and files as the runner, with only the log's words
// changed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/HostileRuns.h"
#include "tests/support/FbkBuilder.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

namespace {

using testsupport::HostRun;
using testsupport::Lines;
using testsupport::ReadFile;
using testsupport::ScratchDir;

HostRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::string& directory) {
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    return testsupport::Run(words, directory);
}

std::string Rot13(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>('a' + (c - 'a' + 13) % 26);
        if (c >= 'A' && c <= 'Z') c = static_cast<char>('A' + (c - 'A' + 13) % 26);
    }
    return text;
}

// The frame log after its first line, which names the command.
std::string FrameLines(const std::string& path) {
    const std::string log = ReadFile(path);
    const size_t end = log.find('\n');
    return end == std::string::npos ? std::string() : log.substr(end + 1);
}

// The report without what names the command and date and without the
// system log's own words: every figure, frame and file it shows.
std::string ReportFigures(const std::string& path) {
    std::string page = ReadFile(path);
    const size_t table = page.find("<table class=\"provenance\">");
    const size_t tableEnd = page.find("</table>", table);
    if (table != std::string::npos && tableEnd != std::string::npos)
        page.erase(table, tableEnd - table);
    const size_t log = page.find("<h2 id=\"log\">");
    if (log != std::string::npos) page.erase(log);
    return page;
}

std::vector<uint8_t> WithRecordWord(int layer, int offset, int32_t value) {
    testsupport::FbkBuilder frame = hostile::Frame(5);
    frame.SetRecordWord(layer, offset, value);
    return frame.Bytes();
}

struct RewordCase {
    const char* name;
    // Blocks for --input, every one of six frames; none: the scene.
    std::vector<uint8_t> block;
    std::vector<std::string> options;
    // The medium's LAYER_M.BMP is taken by a directory.
    bool blockedName;
};

std::vector<RewordCase> Cases() {
    const int FORMAT = 0, OFFSET = 12, WIDTH = 20;
    std::vector<uint8_t> shortBlock = hostile::Frame(5).Bytes();
    shortBlock.resize(192 + 4 * 32 - 1);
    return {
        {"the scene", {}, {}, false},
        {"LAYER_H outside the region", WithRecordWord(0, WIDTH, -1), {}, false},
        {"LAYER_C outside the region", WithRecordWord(3, WIDTH, -1), {}, false},
        {"LAYER_M outside the region", WithRecordWord(1, OFFSET, -4), {}, false},
        {"LAYER_L of an unknown format", WithRecordWord(2, FORMAT, 21), {}, false},
        {"shorter than its records", shortBlock, {}, false},
        {"a file that cannot be written", hostile::Frame(5).Bytes(), {}, true},
        {"a medium without its data directory", hostile::Frame(5).Bytes(),
         {"--unprepared-medium"}, false},
        // The frame recorder beside vedrolux: its lines and files count alike.
        {"two objects", WithRecordWord(3, WIDTH, -1), {"--objects", "vedrolux,recorder"}, false},
    };
}

void PrintTo(const RewordCase& c, std::ostream* out) { *out << c.name; }

class RewordedLog : public ::testing::TestWithParam<RewordCase> {};

TEST_P(RewordedLog, ChangesNoFigureOnlyTheWordsOfTheLog) {
    const RewordCase& c = GetParam();
    for (bool strict : {false, true}) {
        SCOPED_TRACE(strict ? "--strict" : "without --strict");
        ScratchDir dir;
        std::vector<std::string> args = c.options;
        if (!c.block.empty()) {
            const std::vector<std::string> inputs =
                hostile::Inputs(dir, std::vector<std::vector<uint8_t>>(6, c.block));
            args.insert(args.end(), inputs.begin(), inputs.end());
        }
        if (strict) args.push_back("--strict");
        HostRun runs[2];
        const std::string programs[2] = {VEDROLUX_HOST_PATH,
                                         testsupport::ToolPath("vedrolux-host-reworded")};
        for (int i = 0; i < 2; ++i) {
            const std::string run = dir.File("run" + std::to_string(i));
            // The medium as the case has it: the data directory left out
            // where the run does not prepare it, a name taken where one is.
            std::string medium = run + "/MS/OPEN-R/MW/DATA";
            if (c.options.empty()) medium += "/P";
            if (c.blockedName) medium += "/LAYER_M.BMP";
            ASSERT_EQ(std::system(("mkdir -p '" + medium + "'").c_str()), 0);
            std::vector<std::string> all = args;
            all.insert(all.end(), {"--frame-log", run + "/frames.jsonl", "--report",
                                   run + "/run.html"});
            runs[i] = RunProgram(programs[i], all, run);
        }
        const HostRun& plain = runs[0];
        const HostRun& reworded = runs[1];
        EXPECT_EQ(reworded.status, plain.status) << plain.log;
        EXPECT_EQ(reworded.console, plain.console);
        // The runner's own lines, the summary among them, are the same; each
        // of the object's lines is its line in other words.
        const std::vector<std::string> plainLines = Lines(plain.log);
        const std::vector<std::string> rewordedLines = Lines(reworded.log);
        ASSERT_EQ(rewordedLines.size(), plainLines.size()) << reworded.log;
        int objectLines = 0;
        for (size_t i = 0; i < plainLines.size(); ++i) {
            const std::string& line = plainLines[i];
            const size_t text = line.find("] ");
            if (line.rfind("[oid:", 0) == 0 && text != std::string::npos) {
                ++objectLines;
                EXPECT_EQ(rewordedLines[i], line.substr(0, text + 2) + Rot13(line.substr(text + 2)));
                EXPECT_NE(rewordedLines[i], line);
            } else {
                EXPECT_EQ(rewordedLines[i], line);
            }
        }
        if (!c.block.empty()) {
            EXPECT_GT(objectLines, 0) << plain.log;
        }
        EXPECT_EQ(FrameLines(dir.File("run1/frames.jsonl")), FrameLines(dir.File("run0/frames.jsonl")));
        EXPECT_NE(FrameLines(dir.File("run0/frames.jsonl")), "");
        EXPECT_EQ(ReportFigures(dir.File("run1/run.html")), ReportFigures(dir.File("run0/run.html")));
        EXPECT_NE(ReportFigures(dir.File("run0/run.html")), "");
        const std::string data0 = dir.File("run0/MS/OPEN-R/MW/DATA/P");
        const std::string data1 = dir.File("run1/MS/OPEN-R/MW/DATA/P");
        const std::vector<std::string> files = testsupport::ListFiles(data0);
        EXPECT_EQ(testsupport::ListFiles(data1), files);
        for (const std::string& name : files)
            EXPECT_TRUE(ReadFile(data1 + "/" + name) == ReadFile(data0 + "/" + name)) << name;
    }
}

std::string CaseName(const ::testing::TestParamInfo<RewordCase>& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Runs, RewordedLog, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
