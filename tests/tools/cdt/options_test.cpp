// vedrolux-cdt's command line: every number option says its range in the
// help and in the line that refuses a value beyond it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/HelpText.h"
#include "tools/cdt/CdtOptions.h"

namespace {

struct RangeCase {
    const char* command;
    const char* option;
    const char* range;  // as the help says it
    const char* beyond;
    const char* bound = nullptr;  // the refusal's words for it; null: the range
};

// Rows with a fifth field expect the refusal to name only the limit that was broken: 4096x64 is
// too wide, so "at most 2048"; 8x4 is too narrow, so "at least 16".
const RangeCase RANGES[] = {
    {"learn", "--channel", "0 to 7", "8"},
    {"test", "--channel", "0 to 7", "8"},
    {"learn", "--bit", "1, 2, 4 ... 128", "256"},
    {"learn", "--margin", "0 to 255", "256"},
    {"learn", "--coverage", "above 0 and at most 1", "1.5"},
    {"learn", "--min-samples", "1 to 2147483647", "2147483648"},
    {"scene", "--first", "1 to 1000000", "1000001"},
    {"scene", "--frames", "1 to 1000000", "0"},
    {"learn", "--size", "width 16 to 2048, height 4 to 2048", "4096x64", "at most 2048"},
    {"test", "--size", "width 16 to 2048, height 4 to 2048", "8x4", "at least 16"},
    {"scene", "--size", "multiples of 4,", "18x4", "multiples of 4"},
};

// The range is looked for in the option's own help paragraph, so the same range under another
// option cannot satisfy the check.
TEST(CdtNumberOptions, StateTheirRangeAndKeepIt) {
    for (const RangeCase& c : RANGES) {
        SCOPED_TRACE(std::string(c.command) + " " + c.option);
        EXPECT_NE(testsupport::HelpOf(cdt::CdtUsage(c.command), c.option).find(c.range),
                  std::string::npos)
            << cdt::CdtUsage(c.command);
        std::vector<std::string> args = {"vedrolux-cdt", c.command, c.option, c.beyond};
        std::vector<char*> argv;
        // The pointers lead into the strings of args, so args must stay unchanged while argv is in
        // use.
        for (std::string& arg : args) argv.push_back(&arg[0]);
        cdt::CdtOptions options;
        std::string error;
        EXPECT_FALSE(
            cdt::ParseCdtOptions(static_cast<int>(argv.size()), argv.data(), &options, &error));
        // With no bound given the range itself must appear: learn --channel 8 has to be refused
        // with "0 to 7" in the line.
        EXPECT_NE(error.find(c.bound != nullptr ? c.bound : c.range), std::string::npos) << error;
    }
}

// The array's name goes into C++ as it is: the source must compile.
TEST(CdtSourceName, OnlyANameTheSourceCanUseIsTaken) {
    // The refused names include keywords, the operator word "and", reserved identifiers
    // (two__parts for its double underscore, _Upper for an underscore before a capital) and
    // spellings that are no identifier at all (2nd, a-b). _local passes, as an underscore before a
    // small letter is reserved only at global scope.
    const struct {
        const char* name;
        bool taken;
    } rows[] = {
        {"LEARNT_CHANNELS", true},
        {"pink_ball2", true},
        {"_local", true},
        {"x", true},
        {"int", false},
        {"class", false},
        {"and", false},
        {"co_await", false},
        {"LearntCdtChannel", false},
        {"uint32_t", false},
        {"two__parts", false},
        {"_Upper", false},
        {"2nd", false},
        {"a-b", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> args = {"vedrolux-cdt", "source", "--table",
                                         "t.cdt",        "--name", row.name};
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(&arg[0]);
        cdt::CdtOptions options;
        std::string error;
        EXPECT_EQ(
            cdt::ParseCdtOptions(static_cast<int>(argv.size()), argv.data(), &options, &error),
            row.taken)
            << error;
        // One comparison serves both outcomes: a taken name must arrive unchanged in options.name,
        // while a refused one must give the whole line, such as "source: --name 2nd: not a C++
        // name".
        EXPECT_EQ(
            row.taken ? options.name : error,
            row.taken ? row.name : "source: --name " + std::string(row.name) + ": not a C++ name");
    }
}

}  // namespace
