// Reading a tool's --help text in tests.
#ifndef VEDROLUX_TESTS_TOOLS_HELPTEXT_H
#define VEDROLUX_TESTS_TOOLS_HELPTEXT_H

#include <sstream>
#include <string>

namespace testsupport {

// The paragraph of option `name` in a help made by ToolOptionsHelp, its
// lines joined by single spaces; empty when the help has no such option.
inline std::string HelpOf(const std::string& usage, const std::string& name) {
    std::istringstream lines(usage);
    std::string line, text;
    bool inside = false;
    while (std::getline(lines, line)) {
        if (line.compare(0, 4, "  --") == 0)
            inside = line.compare(2, name.size(), name) == 0 &&
                     (line.size() == 2 + name.size() || line[2 + name.size()] == ' ');
        if (!inside) continue;
        std::istringstream words(line);
        std::string word;
        while (words >> word) text += (text.empty() ? "" : " ") + word;
    }
    return text;
}

}  // namespace testsupport

#endif
