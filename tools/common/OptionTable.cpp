/*
 * Walks a command line against a table of options and lays the same table out as help text. For
 * each argument the parser splits off a joined value, looks up the name, gathers as many values as
 * the option's arity allows and hands them to the option's `apply`, which does the storing. The
 * first error stops the walk. The help functions share the column constants and Wrap, so options
 * and exit statuses line up.
 */
#include "tools/common/OptionTable.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace common {

namespace {

// The help's columns: options from column 2, their text from column 19.
const size_t HELP_INDENT = 2;
const size_t HELP_TEXT_COLUMN = 19;
const size_t HELP_WIDTH = 79;

// A bare "--" counts as an option here, while "-h" does not; the parser tests single dashes
// itself.
bool LooksLikeOption(const std::string& arg) {
    return arg.size() > 1 && arg.compare(0, 2, "--") == 0;
}

// An empty alias is skipped because an empty argument would otherwise match the first option that
// has none.
const ToolOption* Find(const std::vector<ToolOption>& table, const std::string& name) {
    for (const ToolOption& option : table)
        if (option.name == name || (!option.alias.empty() && option.alias == name)) return &option;
    return nullptr;
}

// `text` in lines of at most HELP_WIDTH columns from HELP_TEXT_COLUMN on; a
// word longer than a line keeps a line of its own.
std::string Wrap(const std::string& text, size_t firstColumn) {
    // Reading word by word folds line breaks and runs of spaces in the text into single spaces.
    std::istringstream words(text);
    std::string out, word;
    size_t column = firstColumn;
    bool lineEmpty = true;
    while (words >> word) {
        // The 1 is the space before the word: at column 70 a word of 8 ends at 79 and stays, one
        // of 9 moves to the next line.
        if (!lineEmpty && column + 1 + word.size() > HELP_WIDTH) {
            out += "\n" + std::string(HELP_TEXT_COLUMN, ' ');
            column = HELP_TEXT_COLUMN;
            lineEmpty = true;
        }
        if (!lineEmpty) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        lineEmpty = false;
    }
    return out + "\n";
}

}  // namespace

bool ParseToolOptions(const std::vector<ToolOption>& table, int argc, char** argv,
                      Operands* operands, std::string* error) {
    std::set<std::string> given;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // "--name=value" gives the first value in the same argument.
        const size_t equals = LooksLikeOption(arg) ? arg.find('=') : std::string::npos;
        const bool joined = equals != std::string::npos;
        // Only the first '=' splits, so "--out=a=b" gives the value "a=b".
        const std::string joinedValue = joined ? arg.substr(equals + 1) : std::string();
        if (joined) arg.erase(equals);
        const ToolOption* option = Find(table, arg);
        if (option == nullptr) {
            // A lone "-" and an empty argument pass as operands, but "-5" is refused as an unknown
            // option.
            if (LooksLikeOption(arg) || (arg.size() > 1 && arg[0] == '-')) {
                *error = "unknown option '" + arg + "' (see --help)";
                return false;
            }
            if (operands == nullptr) {
                *error = "'" + arg + "' is no option (see --help)";
                return false;
            }
            operands->push_back(arg);
            continue;
        }
        // The set keeps the option's name, not the spelling used, so an option and its alias
        // together count as given twice.
        if (!given.insert(option->name).second && !option->repeatable) {
            *error = option->name + " is given twice";
            return false;
        }
        std::vector<std::string> values;
        if (joined && option->arity == ToolOption::FLAG) {
            *error = option->name + " takes no value, not '" + joinedValue + "'";
            return false;
        }
        if (joined) {
            // An empty joined value is dropped, so "--out=" ends in the "needs" error below. A
            // list then takes none of the following arguments either.
            if (!joinedValue.empty()) values.push_back(joinedValue);
            if (option->arity == ToolOption::LIST && !values.empty())
                while (i + 1 < argc && !LooksLikeOption(argv[i + 1])) values.push_back(argv[++i]);
        } else if (option->arity == ToolOption::ONE) {
            // Only "--" bars the next argument, so "-5" can be a value. An empty argument is not
            // taken here, though a list does take one.
            if (i + 1 < argc && *argv[i + 1] != '\0' && !LooksLikeOption(argv[i + 1]))
                values.push_back(argv[++i]);
        } else if (option->arity == ToolOption::LIST) {
            while (i + 1 < argc && !LooksLikeOption(argv[i + 1])) values.push_back(argv[++i]);
        }
        if (option->arity != ToolOption::FLAG && values.empty()) {
            *error = option->name + " needs " + option->missing;
            return false;
        }
        // Options are applied as they are met, so when a later argument fails, the earlier ones
        // have already taken effect.
        if (!option->apply(values, error)) return false;
    }
    return true;
}

std::string ToolOptionsHelp(const std::vector<ToolOption>& table) {
    std::string help;
    for (const ToolOption& option : table) {
        std::string head = std::string(HELP_INDENT, ' ') + option.name;
        if (!option.value.empty()) head += " " + option.value;
        std::string text = option.help;
        if (!option.fallback.empty()) text += " (default " + option.fallback + ")";
        // A head that leaves no gap before the text column gets a line of its own.
        if (head.size() + 1 > HELP_TEXT_COLUMN) {
            // A head of 18 characters still fits beside its text with one space; from 19 on, the
            // text starts on the next line.
            help += head + "\n" + std::string(HELP_TEXT_COLUMN, ' ');
        } else {
            help += head + std::string(HELP_TEXT_COLUMN - head.size(), ' ');
        }
        help += Wrap(text, HELP_TEXT_COLUMN);
    }
    return help;
}

std::string ToolStatusesHelp(const std::vector<ToolStatus>& statuses) {
    std::string help = "Exit statuses:\n";
    for (const ToolStatus& status : statuses) {
        const std::string head = std::string(HELP_INDENT, ' ') + status.status;
        // Capping the length at 18 keeps the unsigned subtraction from wrapping and leaves at
        // least one space. "128 + N" with its indent is 9 long and gets 10.
        help += head +
                std::string(HELP_TEXT_COLUMN - std::min(head.size(), HELP_TEXT_COLUMN - 1), ' ') +
                Wrap(status.meaning, HELP_TEXT_COLUMN);
    }
    return help;
}

const char* const OPTION_VALUES_HELP =
    "An option's value is the next argument or follows '=' (--OPTION VALUE or\n"
    "--OPTION=VALUE).\n";

// The table entry keeps the pointer, so `given` must outlive the parsing. It is only ever set to
// true; the caller initialises it.
ToolOption VersionOption(bool* given) {
    return {"--version",
            "",
            ToolOption::FLAG,
            "",
            "",
            "print the build's version (the git commit it was built from, as a run's "
            "provenance gives it) and do nothing else",
            "",
            [given](const std::vector<std::string>&, std::string*) {
                *given = true;
                return true;
            }};
}

ToolOption QuietOption(bool* given, const std::string& what) {
    return {"--quiet",
            "",
            ToolOption::FLAG,
            "",
            "",
            "for scripts: " + what,
            "off",
            [given](const std::vector<std::string>&, std::string*) {
                *given = true;
                return true;
            }};
}

}  // namespace common
