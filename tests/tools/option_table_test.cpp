// The option table's parser and help, on a small table of every arity: what
// each form of command line gives, and the help laid out to the column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/common/OptionTable.h"

namespace {

// Command lines are parsed against a small table of three options whose handlers store what they
// are given in one Parsed, which the test then compares field by field with the row's expectation.
// The operands do not pass through a handler: the parser writes them straight into `operands`, if
// it is handed that member at all. The same table, with one long option added, is also laid out as
// help text, and there no handler needs to run.
struct Parsed {
    std::vector<std::string> files;
    std::string out;
    bool quiet = false;
    common::Operands operands;
};

// The handlers keep the bare pointer, so `parsed` must outlive the returned table. The words in
// each entry serve two outputs: "a directory" completes the refusal "--out needs a directory",
// while "DIR", "where it goes" and "./out" appear in the help.
std::vector<common::ToolOption> Table(Parsed* parsed) {
    common::ToolOption files{"--files",
                             "",
                             common::ToolOption::LIST,
                             "FILE...",
                             "at least one file",
                             "the files",
                             "none",
                             [parsed](const std::vector<std::string>& values, std::string*) {
                                 // Appends, because the handler runs once for each time the option
                                 // is given: --files a --files b must end as a, b, and an
                                 // assignment would keep only b.
                                 parsed->files.insert(parsed->files.end(), values.begin(),
                                                      values.end());
                                 return true;
                             }};
    // Without this a second --files would be refused as given twice, as a second --out is.
    files.repeatable = true;
    return {files,
            {"--out", "", common::ToolOption::ONE, "DIR", "a directory", "where it goes", "./out",
             [parsed](const std::vector<std::string>& values, std::string* error) {
                 // A handler refuses by filling the error and returning false; the rows expect its
                 // words unchanged, both for --out bad and for --out=bad.
                 if (values[0] == "bad") {
                     *error = "--out: 'bad' is refused";
                     return false;
                 }
                 // values[0] relies on the parser having refused a missing or empty value before
                 // the handler is called.
                 parsed->out = values[0];
                 return true;
             }},
            {"--quiet", "-q", common::ToolOption::FLAG, "", "", "say less", "",
             [parsed](const std::vector<std::string>&, std::string*) {
                 parsed->quiet = true;
                 return true;
             }}};
}

// The values are expected for refused lines too, and show how far parsing came. In --out a --out b
// the first value was already stored, so `out` is "a" beside the error; --quiet on leaves `quiet`
// true, but --quiet=yes leaves it false, as it is refused before the handler runs.
struct ParseCase {
    const char* name;
    std::vector<std::string> args;
    bool operandsAllowed;
    std::string error;  // empty: accepted
    std::vector<std::string> files;
    std::string out;
    bool quiet;
    std::vector<std::string> operands;
};

// One row a case.
// clang-format off
const ParseCase PARSE_CASES[] = {
    {"nothing", {}, false, "", {}, "", false, {}},
    {"one of each", {"--files", "a", "b", "--out", "d", "-q"}, false, "", {"a", "b"}, "d", true, {}},
    {"a list given twice adds", {"--files", "a", "--files", "b"}, false, "", {"a", "b"}, "", false, {}},
    {"a list ends at the next option", {"--files", "a", "--quiet"}, false, "", {"a"}, "", true, {}},
    {"a value may start with one dash", {"--out", "-x"}, false, "", {}, "-x", false, {}},
    {"operands where allowed", {"x", "--out", "d", "y"}, true, "", {}, "d", false, {"x", "y"}},
    {"a value missing at the end", {"--out"}, false, "--out needs a directory", {}, "", false, {}},
    {"a value missing before an option", {"--out", "--quiet"}, false, "--out needs a directory", {}, "", false, {}},
    {"an empty value", {"--out", ""}, false, "--out needs a directory", {}, "", false, {}},
    {"an empty list", {"--files", "--out", "d"}, false, "--files needs at least one file", {}, "", false, {}},
    {"a list at the end with nothing", {"--files"}, false, "--files needs at least one file", {}, "", false, {}},
    {"a single option twice", {"--out", "a", "--out", "b"}, false, "--out is given twice", {}, "a", false, {}},
    {"a flag and its alias", {"--quiet", "-q"}, false, "--quiet is given twice", {}, "", true, {}},
    {"an unknown long option", {"--loud"}, false, "unknown option '--loud' (see --help)", {}, "", false, {}},
    {"an unknown short option", {"-x"}, true, "unknown option '-x' (see --help)", {}, "", false, {}},
    {"an operand where none is taken", {"stray"}, false, "'stray' is no option (see --help)", {}, "", false, {}},
    {"a flag takes no value", {"--quiet", "on"}, false, "'on' is no option (see --help)", {}, "", true, {}},
    {"a value after =", {"--out=d"}, false, "", {}, "d", false, {}},
    {"a value after = holding =", {"--out=a=b"}, false, "", {}, "a=b", false, {}},
    {"a value after = that looks like an option", {"--out=--quiet"}, false, "", {}, "--quiet", false, {}},
    {"a list's first value after =", {"--files=a", "b", "--out=d"}, false, "", {"a", "b"}, "d", false, {}},
    {"an empty value after =", {"--out="}, false, "--out needs a directory", {}, "", false, {}},
    {"an empty list after =", {"--files=", "b"}, false, "--files needs at least one file", {}, "", false, {}},
    {"= given twice", {"--out=a", "--out", "b"}, false, "--out is given twice", {}, "a", false, {}},
    {"a flag with =", {"--quiet=yes"}, false, "--quiet takes no value, not 'yes'", {}, "", false, {}},
    {"an unknown option with =", {"--loud=3"}, false, "unknown option '--loud' (see --help)", {}, "", false, {}},
    {"the value after = refused by its option", {"--out=bad"}, false, "--out: 'bad' is refused", {}, "", false, {}},
    {"an operand holding =", {"a=b"}, true, "", {}, "", false, {"a=b"}},
    {"the option's own refusal", {"--out", "bad"}, false, "--out: 'bad' is refused", {}, "", false, {}},
};
// clang-format on

class OptionTableParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(OptionTableParse, GivesTheValuesOrOneLine) {
    const ParseCase& c = GetParam();
    // The program's name takes argv[0], so even the row without arguments passes an argc of 1.
    std::vector<std::string> args = {"tool"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // The pointers lead into the strings of `args`, which must therefore be complete by now and
    // not grow until parsing is done. For an empty argument &arg[0] points at its terminating
    // null, a valid empty C string.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(&arg[0]);
    Parsed parsed;
    std::string error;
    // A null operands pointer is how the caller says that it takes none: "stray" is then refused,
    // where the rows with operands allowed collect "x" and "y". An unknown "-x" is refused either
    // way.
    const bool ok =
        common::ParseToolOptions(Table(&parsed), static_cast<int>(argv.size()), argv.data(),
                                 c.operandsAllowed ? &parsed.operands : nullptr, &error);
    EXPECT_EQ(ok, c.error.empty());
    EXPECT_EQ(error, c.error);
    // No early return for refused lines: what was stored before the refusal is part of the
    // expectation.
    EXPECT_EQ(parsed.files, c.files);
    EXPECT_EQ(parsed.out, c.out);
    EXPECT_EQ(parsed.quiet, c.quiet);
    EXPECT_EQ(parsed.operands, c.operands);
}

// Other characters than letters and digits turn into underscores, so rows that differ only in
// punctuation would collide: "a b" and "a=b" both give a_b.
std::string CaseName(const ::testing::TestParamInfo<ParseCase>& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Forms, OptionTableParse, ::testing::ValuesIn(PARSE_CASES), CaseName);

TEST(OptionTableHelp, ListsEachOptionWithItsDefaultInColumns) {
    Parsed parsed;
    std::vector<common::ToolOption> table = Table(&parsed);
    // Too long for the name column, this entry must put its help on a line of its own. Its null
    // handler is enough here, as the table is only printed and never parsed.
    table.push_back({"--a-rather-long-name", "", common::ToolOption::ONE, "VALUE", "a value",
                     "words enough to need a second line of help text when they are wrapped "
                     "at the seventy-ninth column",
                     "seven", nullptr});
    // The help starts at column 19: an indent of 2, the 15 characters of "--files FILE..." and a
    // gap of 2. The long text breaks after "they", which ends at 19 + 57 = 76; " are" would reach
    // 80, past the limit of 79. An empty default, as for --quiet, prints no parenthesis, and the
    // alias -q is not listed.
    EXPECT_EQ(common::ToolOptionsHelp(table),
              "  --files FILE...  the files (default none)\n"
              "  --out DIR        where it goes (default ./out)\n"
              "  --quiet          say less\n"
              "  --a-rather-long-name VALUE\n"
              "                   words enough to need a second line of help text when they\n"
              "                   are wrapped at the seventy-ninth column (default seven)\n");
}

}  // namespace
