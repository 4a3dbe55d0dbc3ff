// The figures the README and docs/ quote, made again by the commands they
// give: the main job's output, the frame log's lines, vedrolux-raw's and
// vedrolux-cdt's examples, the long run's counts and the fuzz targets. A
// change that moves a count or a byte the docs show fails here; times are
// not checked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

namespace {

using testsupport::HostRun;
using testsupport::Lines;
using testsupport::ReadFile;
using testsupport::ScratchDir;

std::string Doc(const std::string& name) {
    return ReadFile(std::string(VEDROLUX_SOURCE_DIR) + "/" + name);
}

std::string TrimEnd(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The lines of the first ``` block after `marker`; empty when there is none.
std::vector<std::string> BlockAfter(const std::string& doc, const std::string& marker) {
    const size_t at = doc.find(marker);
    if (at == std::string::npos) return {};
    const size_t open = doc.find("```\n", at);
    const size_t close = doc.find("\n```", open + 4);
    if (open == std::string::npos || close == std::string::npos) return {};
    return Lines(doc.substr(open + 4, close - open - 4));
}

// Words of a text joined by single spaces: a quote wrapped over lines.
std::string Words(const std::string& text) {
    std::istringstream in(text);
    std::string word, joined;
    while (in >> word) joined += (joined.empty() ? "" : " ") + word;
    return joined;
}

// The text between `before` and the next `after` following `marker`.
std::string QuotedAfter(const std::string& doc, const std::string& marker,
                        const std::string& before, const std::string& after) {
    const size_t at = doc.find(marker);
    if (at == std::string::npos) return "";
    const size_t from = doc.find(before, at);
    if (from == std::string::npos) return "";
    const size_t to = doc.find(after, from + before.size());
    return to == std::string::npos ? ""
                                   : doc.substr(from + before.size(), to - from - before.size());
}

// Every line shown (not "...") is among the output's lines, in order, byte
// for byte: a tag line's trailing blank too.
void ExpectShownInOrder(const std::vector<std::string>& shown, const std::string& output) {
    const std::vector<std::string> lines = Lines(output);
    size_t next = 0;
    for (const std::string& line : shown) {
        if (line == "..." || line.empty()) continue;
        while (next < lines.size() && lines[next] != line) ++next;
        EXPECT_LT(next, lines.size()) << "not printed (in this order): " << line << "\nprinted:\n"
                                      << output;
        if (next == lines.size()) return;
        ++next;
    }
}

// A scratch directory where "build" is the build directory, as the docs'
// commands name it from the top of the tree.
class DocsFigures : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string host = VEDROLUX_HOST_PATH;
        ASSERT_EQ(
            symlink(host.substr(0, host.find_last_of('/')).c_str(), dir_.File("build").c_str()), 0);
    }
    HostRun Shell(const std::string& command) {
        return testsupport::Run({"bash", "-c", command}, dir_.Path());
    }
    ScratchDir dir_;
};

TEST_F(DocsFigures, TheMainJobPrintsTheReadmesExample) {
    const std::vector<std::string> shown = BlockAfter(Doc("README.md"), "summary closes the run:");
    ASSERT_FALSE(shown.empty());
    HostRun run = Shell("build/vedrolux-host");
    ASSERT_EQ(run.status, 0) << run.log;
    std::string expected;
    for (const std::string& line : shown) expected += line + "\n";
    EXPECT_EQ(run.console + run.log, expected);
    // The memory check's run "ended as usual" with the same figures.
    const std::string quoted =
        QuotedAfter(Words(Doc("docs/reliability.md")), "### Memory check of the main job",
                    "The run itself ended as usual: \"", "\"");
    ASSERT_FALSE(quoted.empty());
    EXPECT_NE(run.log.find(quoted), std::string::npos) << quoted;
}

TEST_F(DocsFigures, TheFrameLogsLinesAreTheReadmes) {
    const std::string readme = Doc("README.md");
    const std::vector<std::string> first =
        BlockAfter(readme, "each in one write, so `tail -f` follows a run");
    const std::vector<std::string> summary =
        BlockAfter(readme, "The last line, written once the report is, is the summary as JSON");
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(summary.size(), 1u);
    ASSERT_EQ(Shell("build/vedrolux-host --frame-log frames.jsonl").status, 0);
    const std::vector<std::string> log = Lines(ReadFile(dir_.File("frames.jsonl")));
    ASSERT_GE(log.size(), 3u);
    // The header's build and date are the run's own; the rest is the README's.
    const std::regex ownWords("\"build\":\"[^\"]*\",\"date\":\"[^\"]*\"");
    EXPECT_EQ(std::regex_replace(log[0], ownWords, ""), std::regex_replace(first[0], ownWords, ""));
    EXPECT_EQ(log[1], first[1]);
    EXPECT_EQ(log.back(), summary[0]);
}

TEST_F(DocsFigures, VedroluxRawPrintsTheReadmesExamples) {
    const std::string readme = Doc("README.md");
    for (const char* marker :
         {"To look at frame N of a run, record the run", "sub-rows of `width` bytes:"}) {
        SCOPED_TRACE(marker);
        const std::vector<std::string> block = BlockAfter(readme, marker);
        ASSERT_FALSE(block.empty());
        std::vector<std::string> shown;
        std::string printed;
        for (const std::string& line : block) {
            if (line.rfind("build/", 0) != 0) {
                shown.push_back(line);
                continue;
            }
            HostRun run = Shell(line);
            EXPECT_EQ(run.status, 0) << line << "\n" << run.log;
            if (line.rfind("build/vedrolux-raw", 0) == 0) printed += run.console;
        }
        ExpectShownInOrder(shown, printed);
    }
}

TEST_F(DocsFigures, VedroluxCdtPrintsTheReadmesFigures) {
    const std::string readme = Doc("README.md");
    const std::vector<std::string> steps =
        BlockAfter(readme, "and the measured figures: `docs/colour-table.md`):");
    ASSERT_FALSE(steps.empty());
    std::string script = "set -e\n";
    for (const std::string& line : steps) script += line + "\n";
    HostRun run = Shell(script);
    ASSERT_EQ(run.status, 0) << run.log;
    for (const char* marker : {"Step 3 prints, for the ball:",
                               "its last\nlines for the learnt table and for the object's:"}) {
        SCOPED_TRACE(marker);
        const std::vector<std::string> shown = BlockAfter(readme, marker);
        ASSERT_FALSE(shown.empty());
        ExpectShownInOrder(shown, run.console);
    }
    // Figures quoted in the text: the listing's entry, the first tag line
    // with the learnt table, the table file's size.
    for (const std::string& quoted :
         {QuotedAfter(readme, "Step 5 lists", "(`", "`"),
          QuotedAfter(readme, "In step 6 the tag lines' frequencies", "(`", "`")}) {
        ASSERT_FALSE(quoted.empty());
        EXPECT_NE(run.console.find(quoted), std::string::npos) << quoted;
    }
    EXPECT_NE(readme.find("the first table file (1344 bytes)"), std::string::npos);
    EXPECT_EQ(ReadFile(dir_.File("pink.cdt")).size(), 1344u);
}

// colour-table.md's table of each channel's recall and false positives,
// learnt and fixed, from the commands it gives (the bench's and the timed
// ones left out).
TEST_F(DocsFigures, TheColourTablesChannelFiguresAreTheTools) {
    const std::string doc = Doc("docs/colour-table.md");
    std::string script = "set -e\nexport PATH=$PWD/build:$PATH\n";
    for (const std::string& line : BlockAfter(doc, "The commands:"))
        if (line.rfind("make ", 0) != 0 && line.rfind("time ", 0) != 0 &&
            line.find("--size") == std::string::npos)
            script += line + "\n";
    HostRun run = Shell(script);
    ASSERT_EQ(run.status, 0) << run.log;
    // "all 20 pictures  C  B  target detected recall  other detected false".
    std::vector<std::string> measured;
    const std::regex all(
        "all 20 pictures +[0-9]+ +[0-9]+ +[0-9]+ +[0-9]+ +([0-9.]+)% +[0-9]+ +"
        "[0-9]+ +([0-9.]+)%");
    for (const std::string& line : Lines(run.console)) {
        std::smatch found;
        if (std::regex_search(line, found, all))
            measured.push_back(found[1].str() + " %, " + found[2].str() + " %");
    }
    // "| 0, bit 1, ball | 100.00 %, 0.00 % | 0.03 %, 0.00 % |", learnt then fixed.
    std::vector<std::string> documented;
    const std::regex row(
        "\\| [0-9], bit [0-9], [a-z-]+ \\| ([0-9.]+ %, [0-9.]+ %) \\| "
        "([0-9.]+ %, [0-9.]+ %) \\|");
    for (const std::string& line : Lines(doc)) {
        std::smatch found;
        if (std::regex_search(line, found, row)) {
            documented.push_back(found[1]);
            documented.push_back(found[2]);
        }
    }
    EXPECT_EQ(documented.size(), 6u);
    EXPECT_EQ(measured, documented);
}

// The long run's counts: its summary and its console lines.
TEST_F(DocsFigures, TheLongRunGivesReliabilitysCounts) {
    const std::string doc = Words(Doc("docs/reliability.md"));
    const std::string summary = QuotedAfter(doc, "### A long run", "the summary \"", "\"");
    const std::string lines = QuotedAfter(doc, "### A long run", "\", and ", " console lines");
    ASSERT_FALSE(summary.empty());
    ASSERT_FALSE(lines.empty());
    HostRun run = Shell("build/vedrolux-host --frames 100000 | wc -l");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_NE(run.log.find(summary), std::string::npos) << summary << "\n" << run.log;
    std::string digits;
    for (char c : lines)
        if (c != ' ') digits += c;
    EXPECT_EQ(TrimEnd(Lines(run.console).at(0)), digits);
}

// reliability.md names every fuzz target the build makes, and counts them.
TEST(DocsFuzzTargets, AreTheBuildsAndCountedRight) {
    std::set<std::string> built;
    const std::regex target("vedrolux_fuzz_target\\((fuzz_[a-z]+)");
    const std::string cmake = Doc("fuzz/CMakeLists.txt");
    for (std::sregex_iterator it(cmake.begin(), cmake.end(), target), end; it != end; ++it)
        built.insert((*it)[1]);
    const std::string doc = Doc("docs/reliability.md");
    const size_t table = doc.find("| Target | Input |");
    const size_t tableEnd = doc.find("\n\n", table);
    ASSERT_NE(table, std::string::npos);
    const std::string rows = doc.substr(table, tableEnd - table);
    std::set<std::string> named;
    const std::regex name("`(fuzz_[a-z]+)`");
    for (std::sregex_iterator it(rows.begin(), rows.end(), name), end; it != end; ++it)
        named.insert((*it)[1]);
    EXPECT_EQ(named, built);
    const char* const WORDS[] = {"no",    "one",   "two",  "three", "four",   "five",  "six",
                                 "seven", "eight", "nine", "ten",   "eleven", "twelve"};
    ASSERT_LT(built.size(), sizeof WORDS / sizeof WORDS[0]);
    const std::string count = WORDS[built.size()];
    EXPECT_NE(doc.find("`fuzz/` holds " + count + " libFuzzer targets"), std::string::npos)
        << count;
    EXPECT_NE(doc.find("runs all " + count + " at once"), std::string::npos) << count;
}

}  // namespace
