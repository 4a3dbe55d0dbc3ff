// The runner's command line: each form, good and bad, and the help made
// from the same table.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/HelpText.h"
#include "tools/runner/Options.h"

namespace {

// Runs the runner's command-line parser in this process on rows of arguments and compares its
// verdict, its error line and the fields it filled with what each row expects. A row holds only
// the words after the program's name; Argv puts a name in front and turns them into the pointers
// ParseOptions takes, and each parse gets RunnerOptions of its own. Error texts in the two case
// tables are compared whole, so rewording a message means changing its rows. The later tests hold
// the help text to the option table, to the number ranges and to the README's table of exit
// statuses.
struct OptionsCase {
    // CaseName makes the test's name from this, so two rows must still differ once every character
    // but letters and digits has become an underscore.
    const char* name;
    std::vector<std::string> args;
    std::string error;  // empty: accepted, with the fields below
    // From here on the fields are compared for refused rows too: they hold whatever was taken
    // before the refusal. "--size 48x36 --size 64x48" is refused and leaves 48 x 36.
    std::vector<std::string> inputs;
    int32_t width, height;
    std::string medium;
    // -1 when --frames is not given, since 0 is a count one may ask for. 64 bits hold both -1 and
    // the highest count, 4294967295.
    int64_t frames;
    // Empty when the option is not given.
    std::string record, frameLog, report;
};

// One row a case.
// clang-format off
const OptionsCase CASES[] = {
    {"the defaults", {}, "", {}, 160, 120, "./MS", -1, "", "", ""},
    {"a size", {"--size", "48x36"}, "", {}, 48, 36, "./MS", -1, "", "", ""},
    {"inputs up to the next option",
     {"--input", "a.fbk", "b.png", "--frames", "3"}, "", {"a.fbk", "b.png"}, 160, 120, "./MS", 3, "", "", ""},
    {"inputs given twice add up", {"--input", "a", "--input", "b"}, "", {"a", "b"}, 160, 120, "./MS", -1, "", "", ""},
    {"every output",
     {"--medium", "M", "--record", "R", "--frame-log", "L", "--report", "P"}, "", {}, 160, 120, "M", -1, "R", "L", "P"},
    {"values after =", {"--size=48x36", "--input=a.fbk", "b.png", "--frames=3", "--medium=M"},
     "", {"a.fbk", "b.png"}, 48, 36, "M", 3, "", "", ""},
    {"zero frames", {"--frames", "0"}, "", {}, 160, 120, "./MS", 0, "", "", ""},
    {"a recording without its directory", {"--record", "--frames", "3"},
     "--record needs a directory", {}, 160, 120, "./MS", -1, "", "", ""},
    {"a frame log without its file", {"--frame-log", "--report", "r.html"},
     "--frame-log needs a file", {}, 160, 120, "./MS", -1, "", "", ""},
    {"a report at the end without its file", {"--report"}, "--report needs a file", {}, 160, 120, "./MS", -1, "", "", ""},
    {"a medium without its directory", {"--medium", "--unprepared-medium"},
     "--medium needs a directory", {}, 160, 120, "./MS", -1, "", "", ""},
    {"an empty medium", {"--medium", ""}, "--medium needs a directory", {}, 160, 120, "./MS", -1, "", "", ""},
    {"a size without its value", {"--size", "--frames", "3"},
     "--size needs WxH, e.g. 160x120", {}, 160, 120, "./MS", -1, "", "", ""},
    {"inputs without a file", {"--input", "--frames", "3"},
     "--input needs at least one file", {}, 160, 120, "./MS", -1, "", "", ""},
    {"frames without a number", {"--frames"}, "--frames needs a whole number from 0 to 4294967295", {}, 160, 120, "./MS", -1, "", "", ""},
    {"negative frames", {"--frames", "-1"},
     "--frames needs a whole number from 0 to 4294967295, not '-1'", {}, 160, 120, "./MS", -1, "", "", ""},
    {"frames with a sign", {"--frames", "+3"},
     "--frames needs a whole number from 0 to 4294967295, not '+3'", {}, 160, 120, "./MS", -1, "", "", ""},
    {"frames with a tail", {"--frames", "3x"},
     "--frames needs a whole number from 0 to 4294967295, not '3x'", {}, 160, 120, "./MS", -1, "", "", ""},
    {"frames past 64 bits", {"--frames", "99999999999999999999"},
     "--frames needs a whole number from 0 to 4294967295, not '99999999999999999999'", {}, 160, 120, "./MS", -1, "", "", ""},
    {"frames past 32 bits", {"--frames", "4294967296"},
     "--frames needs a whole number from 0 to 4294967295, not '4294967296'", {}, 160, 120, "./MS", -1, "", "", ""},
    {"the most frames", {"--frames", "4294967295"}, "", {}, 160, 120, "./MS", 4294967295LL, "", "", ""},
    {"a size of one number", {"--size", "160"},
     "--size needs WxH, e.g. 160x120, not '160'", {}, 160, 120, "./MS", -1, "", "", ""},
    {"a size of three numbers", {"--size", "160x120x3"},
     "--size needs WxH, e.g. 160x120, not '160x120x3'", {}, 160, 120, "./MS", -1, "", "", ""},
    {"a size off the step", {"--size", "150x120"},
     "--size 150x120: width and height must be positive multiples of 4", {}, 160, 120, "./MS", -1, "", "", ""},
    {"a size too narrow", {"--size", "12x8"},
     "--size 12x8: the width must be at least 16", {}, 160, 120, "./MS", -1, "", "", ""},
    {"a size too wide", {"--size", "4096x64"},
     "--size 4096x64: width and height must be at most 2048", {}, 160, 120, "./MS", -1, "", "", ""},
    {"a size given twice", {"--size", "48x36", "--size", "64x48"},
     "--size is given twice", {}, 48, 36, "./MS", -1, "", "", ""},
    {"a medium given twice", {"--medium", "a", "--medium", "b"},
     "--medium is given twice", {}, 160, 120, "a", -1, "", "", ""},
    {"an unknown scene", {"--scene", "moon"},
     "--scene: unknown scene 'moon' (known scenes: ball, ball-dim)", {}, 160, 120, "./MS", -1, "", "", ""},
    {"a scene without its name", {"--scene"},
     "--scene needs a name (known scenes: ball, ball-dim)", {}, 160, 120, "./MS", -1, "", "", ""},
    {"an unknown fit", {"--fit", "fill"}, "--fit: 'fill' is none of crop, pad, stretch", {}, 160, 120, "./MS", -1, "", "", ""},
    {"a fit without its mode", {"--fit", "--frames", "2"}, "--fit needs crop, pad or stretch", {}, 160, 120, "./MS", -1, "", "", ""},
    {"an unknown option", {"--bogus"}, "unknown option '--bogus' (see --help)", {}, 160, 120, "./MS", -1, "", "", ""},
    {"a stray word", {"--loop", "yes"}, "'yes' is no option (see --help)", {}, 160, 120, "./MS", -1, "", "", ""},
    {"frames and a script", {"--lifecycle", "start", "--frames", "3"},
     "--frames and --lifecycle exclude each other: the script's frames:K say how many",
     {}, 160, 120, "./MS", 3, "", "", ""},
    {"a loop without inputs", {"--loop", "--frames", "3"},
     "--loop plays --input's files over again: give --input", {}, 160, 120, "./MS", 3, "", "", ""},
    {"a loop without an end", {"--input", "a", "--loop"},
     "--loop needs --frames N (or --lifecycle) to say when to stop", {"a"}, 160, 120, "./MS", -1, "", "", ""},
    {"a scene and inputs", {"--scene", "ball", "--input", "a"},
     "--scene and --input exclude each other: the scene stands in for inputs", {"a"}, 160, 120, "./MS", -1, "", "", ""},
    {"a frame log on standard output", {"--frame-log", "-"},
     "--frame-log -: standard output is the object's console; name a file", {}, 160, 120, "./MS", -1, "", "", ""},
    {"a frame log on standard output after =", {"--frame-log=-"},
     "--frame-log -: standard output is the object's console; name a file", {}, 160, 120, "./MS", -1, "", "", ""},
    {"a frame log named ./-", {"--frame-log", "./-"}, "", {}, 160, 120, "./MS", -1, "", "./-", ""},
};
// clang-format on

std::vector<char*> Argv(std::vector<std::string>* args) {
    // Goes into the caller's own vector, and before any pointer is taken: an insertion moves the
    // strings, and pointers taken earlier would dangle.
    args->insert(args->begin(), "vedrolux-host");
    std::vector<char*> argv;
    // The pointers lead into the strings of `args`, so the caller must keep that vector alive and
    // unchanged while it uses them. An empty argument, as in the row for an empty medium, gives a
    // pointer to its closing zero byte.
    for (std::string& arg : *args) argv.push_back(&arg[0]);
    return argv;
}

class RunnerOptionsParse : public ::testing::TestWithParam<OptionsCase> {};

// The checks are all EXPECT, so a row that fails shows its verdict, its message and its fields in
// one run.
TEST_P(RunnerOptionsParse, GivesTheFieldsOrOneLine) {
    const OptionsCase& c = GetParam();
    // A copy, because the parameter is const while Argv inserts the program's name and hands out
    // writable pointers.
    std::vector<std::string> args = c.args;
    std::vector<char*> argv = Argv(&args);
    runner::RunnerOptions options;
    std::string error;
    EXPECT_EQ(runner::ParseOptions(static_cast<int>(argv.size()), argv.data(), &options, &error),
              c.error.empty());
    // Compared on accepted rows as well: there the parser must leave the message empty.
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(options.inputs, c.inputs);
    EXPECT_EQ(options.width, c.width);
    EXPECT_EQ(options.height, c.height);
    EXPECT_EQ(options.medium, c.medium);
    EXPECT_EQ(options.frames, c.frames);
    EXPECT_EQ(options.record, c.record);
    EXPECT_EQ(options.frameLog, c.frameLog);
    EXPECT_EQ(options.report, c.report);
}

// GoogleTest takes only letters, digits and underscores in a parameter's name and wants each name
// once in the suite. "values after =" becomes "values_after__".
std::string CaseName(const ::testing::TestParamInfo<OptionsCase>& info) {
    std::string name;
    // The cast below matters where char is signed: isalnum is undefined for negative values other
    // than EOF.
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

// Each row becomes a test of its own that can be run by name, such as
// Forms/RunnerOptionsParse.GivesTheFieldsOrOneLine/the_defaults.
INSTANTIATE_TEST_SUITE_P(Forms, RunnerOptionsParse, ::testing::ValuesIn(CASES), CaseName);

TEST(RunnerOptionsFlags, SetTheirFields) {
    // --input and --frames are here for --loop's sake, which is refused without files to repeat or
    // without an end. --loop also closes the list of inputs, which runs up to the next option.
    std::vector<std::string> args = {
        "--input", "a", "--loop", "--frames", "2", "--unprepared-medium", "-h"};
    std::vector<char*> argv = Argv(&args);
    runner::RunnerOptions options;
    std::string error;
    // ASSERT, because the fields say nothing about the flags once the parse has failed.
    ASSERT_TRUE(runner::ParseOptions(static_cast<int>(argv.size()), argv.data(), &options, &error))
        << error;
    EXPECT_TRUE(options.loop);
    EXPECT_TRUE(options.unpreparedMedium);
    EXPECT_TRUE(options.help);
    // Tells a scene that was named from the default one. Only a named scene clashes with --input,
    // so these arguments pass.
    EXPECT_FALSE(options.sceneGiven);
    // No --fit was given, so this is the default; the next test covers the modes given by name.
    EXPECT_EQ(options.fit, pictures::FIT_CROP);
}

TEST(RunnerOptionsFlags, FitIsCropUnlessTold) {
    // make_pair turns the literals into plain character pointers, so the three pairs have one type
    // and the braces can form a list, though "crop" and "pad" are arrays of different lengths.
    for (const auto& row :
         {std::make_pair("crop", pictures::FIT_CROP), std::make_pair("pad", pictures::FIT_PAD),
          std::make_pair("stretch", pictures::FIT_STRETCH)}) {
        std::vector<std::string> args = {"--fit", row.first};
        std::vector<char*> argv = Argv(&args);
        // New for each mode, so that a fit left by the row before cannot pass for this one's.
        runner::RunnerOptions options;
        std::string error;
        ASSERT_TRUE(
            runner::ParseOptions(static_cast<int>(argv.size()), argv.data(), &options, &error))
            << error;
        EXPECT_EQ(options.fit, row.second) << row.first;
    }
}

TEST(RunnerOptionsFlags, SceneAndScriptAreKept) {
    // No --frames here: the script says how many, and the two options together are refused.
    std::vector<std::string> args = {"--scene", "ball", "--lifecycle", "start,frames:1"};
    std::vector<char*> argv = Argv(&args);
    runner::RunnerOptions options;
    std::string error;
    ASSERT_TRUE(runner::ParseOptions(static_cast<int>(argv.size()), argv.data(), &options, &error))
        << error;
    EXPECT_EQ(options.scene, "ball");
    // The help gives ball as the default scene, so the name alone would not show that --scene was
    // seen; this flag does.
    EXPECT_TRUE(options.sceneGiven);
    // The script is kept as the text that was given.
    EXPECT_EQ(options.lifecycle, "start,frames:1");
}

// A row for the options that set the clock and the model of the medium. Rows with an error leave
// out the rest, which the test does not look at for them.
struct TimeCase {
    const char* name;
    std::vector<std::string> args;
    std::string error;  // empty: accepted with the fields below
    bool paced = false, instant = false, realTime = false;
    // -1 when the option is not given. Zero would not do for that: a latency of 0 ms is a valid
    // request. The highest speed, 1000000000000, needs more than 32 bits.
    int64_t latencyMs = -1, speed = -1;
};

// Both ends of a range are tried from either side: 86400000 ms, which is 24 x 3600 x 1000 or one
// day, is accepted and 86400001 refused; a speed of 1 is accepted and 0 refused.
const TimeCase TIME_CASES[] = {
    {"the clock's defaults", {}, "", false, false, false, -1, -1},
    {"a paced recording", {"--paced"}, "", true, false, false, -1, -1},
    {"an instant camera", {"--instant"}, "", false, true, false, -1, -1},
    {"the wall clock", {"--real-time"}, "", false, false, true, -1, -1},
    {"a medium model",
     {"--medium-latency", "0", "--medium-speed", "1"},
     "",
     false,
     false,
     false,
     0,
     1},
    {"instant and paced",
     {"--instant", "--paced"},
     "--instant and --paced exclude each other: an instant camera keeps no pace"},
    {"instant and real time",
     {"--real-time", "--instant"},
     "--instant and --real-time exclude each other: an instant camera never waits"},
    {"real time with a modelled medium",
     {"--real-time", "--medium-latency", "5"},
     "--real-time times the medium by the wall clock: --medium-latency and --medium-speed "
     "model it in simulated time"},
    {"a latency past a day",
     {"--medium-latency", "86400001"},
     "--medium-latency needs whole milliseconds from 0 to 86400000, not '86400001'"},
    {"a latency in seconds",
     {"--medium-latency", "0.5"},
     "--medium-latency needs whole milliseconds from 0 to 86400000, not '0.5'"},
    {"a medium that writes nothing",
     {"--medium-speed", "0"},
     "--medium-speed needs whole bytes a second from 1 to 1000000000000, not '0'"},
    {"a speed without its value",
     {"--medium-speed", "--paced"},
     "--medium-speed needs whole bytes a second from 1 to 1000000000000"},
    {"the longest latency",
     {"--medium-latency", "86400000"},
     "",
     false,
     false,
     false,
     86400000,
     -1},
    {"the fastest medium",
     {"--medium-speed", "1000000000000"},
     "",
     false,
     false,
     false,
     -1,
     1000000000000LL},
    {"a speed past its range",
     {"--medium-speed", "1000000000001"},
     "--medium-speed needs whole bytes a second from 1 to 1000000000000, not '1000000000001'"},
};

TEST(RunnerTimeOptions, SetTheClockOrSayWhyNot) {
    for (const TimeCase& c : TIME_CASES) {
        // All rows share one test here, so the trace is what names the row that failed.
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        std::vector<char*> argv = Argv(&args);
        runner::RunnerOptions options;
        std::string error;
        EXPECT_EQ(
            runner::ParseOptions(static_cast<int>(argv.size()), argv.data(), &options, &error),
            c.error.empty());
        EXPECT_EQ(error, c.error);
        // Unlike the table above, a refused row is checked for its verdict and message only. The
        // loop goes on to the next row.
        if (!c.error.empty()) continue;
        EXPECT_EQ(options.paced, c.paced);
        EXPECT_EQ(options.instant, c.instant);
        EXPECT_EQ(options.realTime, c.realTime);
        EXPECT_EQ(options.mediumLatencyMs, c.latencyMs);
        EXPECT_EQ(options.mediumSpeed, c.speed);
    }
}

// The help is made from the table the parser uses: every option it lists is
// one the parser knows, each once, with the defaults the fields start with.
TEST(RunnerUsage, ListsEveryOptionOnceWithItsDefault) {
    const std::string usage = runner::Usage();
    std::istringstream lines(usage);
    std::string line;
    std::vector<std::string> listed;
    while (std::getline(lines, line)) {
        // 79 characters without the line break, so that no line wraps on a terminal of 80 columns.
        EXPECT_LE(line.size(), 79u) << line;
        // Two spaces and two dashes open an option's entry. The name runs from column 2 to the
        // next space: in "  --fit crop" that space is at 7, so 5 characters are taken, "--fit".
        // With no space after it, the rest of the line is taken.
        if (line.compare(0, 4, "  --") == 0)
            listed.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
    // Nothing is parsed into these; the table is built over a set of options, and only its names
    // are read.
    runner::RunnerOptions options;
    std::vector<std::string> known;
    for (const common::ToolOption& option : RunnerOptionTable(&options))
        known.push_back(option.name);
    // Compares order as well as names, so an option listed twice, left out or moved fails.
    EXPECT_EQ(listed, known);
    for (const char* text :
         {"(default 160x120)", "(default ./MS)", "(default ball)", "(default crop)",
          "(default each input once, or 8 of the scene)", "(default 20)", "(default 500000)"}) {
        // The help may break a line inside one of these texts. Line breaks become spaces here, and
        // runs of spaces shrink to one below, so the search does not depend on where the help
        // wraps or how far it indents.
        std::string flat;
        for (char c : usage) flat += (c == '\n') ? ' ' : c;
        // A space is dropped only when the last character kept is a space too.
        std::string squeezed;
        for (char c : flat)
            if (!(c == ' ' && !squeezed.empty() && squeezed.back() == ' ')) squeezed += c;
        EXPECT_NE(squeezed.find(text), std::string::npos) << text << "\n" << usage;
    }
}

}  // namespace

namespace {

// A number option with its range in words and the nearest values outside it, as they would be
// typed.
struct RangeCase {
    const char* option;
    // One text is looked for in both places, so the help and the refusal cannot drift apart.
    const char* range;     // as the help and the refusal say it
    const char* pastHigh;  // the number after the highest
    const char* belowLow;  // the number before the lowest; empty: 0 is the lowest
};

const RangeCase RANGES[] = {
    {"--frames", "0 to 4294967295", "4294967296", ""},
    {"--medium-latency", "0 to 86400000", "86400001", ""},
    {"--medium-speed", "1 to 1000000000000", "1000000000001", "0"},
};

// Every number option says its range in the help and in the line that
// refuses a value beyond it.
TEST(RunnerNumberOptions, StateTheirRangeAndKeepIt) {
    const std::string usage = runner::Usage();
    for (const RangeCase& c : RANGES) {
        SCOPED_TRACE(c.option);
        // Looked for in HelpOf's text for this option and not in the whole help, where --lifecycle
        // gives 0 to 4294967295 as well and could hide its loss from --frames.
        EXPECT_NE(testsupport::HelpOf(usage, c.option).find(c.range), std::string::npos)
            << testsupport::HelpOf(usage, c.option);
        for (const char* value : {c.pastHigh, c.belowLow}) {
            // With 0 as the lowest there is no plain number below it to try. The sign is covered
            // by the row for negative frames.
            if (*value == 0) continue;
            std::vector<std::string> args = {c.option, value};
            std::vector<char*> argv = Argv(&args);
            runner::RunnerOptions options;
            std::string error;
            EXPECT_FALSE(
                runner::ParseOptions(static_cast<int>(argv.size()), argv.data(), &options, &error));
            // Only the range is looked for; the tables above check whole messages.
            EXPECT_NE(error.find(c.range), std::string::npos) << error;
        }
    }
    // The script's numbers too.
    EXPECT_NE(testsupport::HelpOf(usage, "--lifecycle").find("0 to 4294967295 in all"),
              std::string::npos);
    // The script's help gives the same two numbers twice, so the words beside them tell the frames
    // in all from the milliseconds.
    EXPECT_NE(testsupport::HelpOf(usage, "--lifecycle").find("milliseconds, 0 to 4294967295"),
              std::string::npos);
}

}  // namespace

namespace {

// The README's table of exit statuses, backticks taken out: status, meaning.
std::vector<common::ToolStatus> ReadmeStatuses() {
    // Found from the source directory built into the test, so the working directory does not
    // matter. If it cannot be opened, no line is read and the result is empty, which the count in
    // the test below catches.
    std::ifstream readme(std::string(VEDROLUX_SOURCE_DIR) + "/README.md");
    std::vector<common::ToolStatus> rows;
    std::string line;
    bool inTable = false;
    while (std::getline(readme, line)) {
        // The heading must match to the character; reworded or spaced otherwise, it is passed over
        // and no row is read.
        if (line == "| status | meaning |") {
            inTable = true;
            continue;
        }
        if (!inTable) continue;
        // The first line that is not a row ends the table, so a later table in the README is not
        // taken in.
        if (line.empty() || line[0] != '|') break;
        // The rule between the heading and the rows.
        if (line.compare(0, 4, "|---") == 0) continue;
        std::string plain;
        for (char c : line)
            if (c != '`') plain += c;
        // The bar that opens the row has no space before it, so the first match lies between the
        // cells. In "| 0 | the run went through |" it is at 3: the status is the 1 character from
        // 2, and the meaning starts at 6 and stops 2 short of the end, before the closing " |". A
        // space after that last bar would spoil the meaning.
        const size_t second = plain.find(" | ");
        rows.push_back(
            {plain.substr(2, second - 2), plain.substr(second + 3, plain.size() - second - 3 - 2)});
    }
    return rows;
}

// The help gives every status the README's table gives, in its words.
TEST(RunnerUsage, ExitStatusesAreTheReadmes) {
    const std::vector<common::ToolStatus> readme = ReadmeStatuses();
    const std::vector<common::ToolStatus> help = runner::RunnerStatuses();
    // ASSERT, because the loop below uses the help's count to index the README's rows.
    ASSERT_EQ(readme.size(), help.size());
    // Compared place by place, so both must give the statuses in the same order.
    for (size_t i = 0; i < help.size(); ++i) {
        EXPECT_EQ(readme[i].status, help[i].status);
        EXPECT_EQ(readme[i].meaning, help[i].meaning);
    }
    const std::string usage = runner::Usage();
    // The statuses were compared as data above; this checks that the printed help holds them,
    // heading and padding included.
    EXPECT_NE(usage.find("\nExit statuses:\n  0                the run went through"),
              std::string::npos)
        << usage;
    EXPECT_NE(usage.find("\n  128 + N          ended by signal N"), std::string::npos);
}

}  // namespace
