// A tool's command line declared once: one table of options from which both
// the parser and the --help text are made, so that the two cannot disagree.
#ifndef VEDROLUX_TOOLS_COMMON_OPTIONTABLE_H
#define VEDROLUX_TOOLS_COMMON_OPTIONTABLE_H

#include <functional>
#include <string>
#include <vector>

namespace common {

struct ToolOption {
    enum Arity {
        FLAG,  // no value
        ONE,   // the next argument
        LIST   // the arguments up to the next option, at least one
    };
    std::string name;   // "--size"
    std::string alias;  // another spelling, "-h"; empty: none
    Arity arity;
    std::string value;     // its value in the help, "WxH"; empty for a flag
    std::string missing;   // what an absent value is, "a directory": "--out needs a directory"
    std::string help;      // one paragraph, wrapped by the help text
    std::string fallback;  // the default as the help states it; empty: none stated
    // Takes the option's values (none for a flag); false with a one-line
    // reason that names the option.
    std::function<bool(const std::vector<std::string>& values, std::string* error)> apply;
    // May be given more than once (a list adds to what came before).
    bool repeatable = false;
};

// Arguments that are not options, in the order given.
typedef std::vector<std::string> Operands;

// Applies argv[1..] to the table. A value follows its option as the next
// argument or after '=' in the same one ("--out=DIR"; a list's first value,
// the rest following). A next argument that looks like an option is no
// value: "--out --size 8x8" says --out needs its value rather than taking
// "--size" for a directory; "--out=--size" is explicit and takes it. An option given twice that is
// not repeatable is an error. Arguments that are no option go to `operands`, or are an error when
// `operands` is null. False with one line naming the argument.
bool ParseToolOptions(const std::vector<ToolOption>& table, int argc, char** argv,
                      Operands* operands, std::string* error);

// One exit status of a tool and what it means, for the help.
struct ToolStatus {
    std::string status;  // "0", "128 + N"
    std::string meaning;
};

// "Exit statuses:\n" and a line for each, in the options' columns.
std::string ToolStatusesHelp(const std::vector<ToolStatus>& statuses);

// How values are given, as every tool's help says it.
extern const char* const OPTION_VALUES_HELP;

// The --version flag every tool has, setting `*given`.
ToolOption VersionOption(bool* given);

// The --quiet flag, setting `*given`; `what` says what the tool leaves out.
ToolOption QuietOption(bool* given, const std::string& what);

// "  --name VALUE     help, wrapped to 79 columns\n                   (default ...)\n"
// for each option in table order.
std::string ToolOptionsHelp(const std::vector<ToolOption>& table);

}  // namespace common

#endif
