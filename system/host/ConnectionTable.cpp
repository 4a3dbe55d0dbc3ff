/*
 * Turns the text of a connection table into checked subject and observer pairs, and such pairs
 * back into text. Parsing goes line by line and stops at the first bad one, whose message quotes
 * the offending name through ShownName. The text written back holds the pairs alone, without
 * comments or the places they came from.
 */
#include "host/ConnectionTable.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace host {

namespace {

// Four non-empty fields joined by dots, the last `kind`.
bool IsServiceName(const std::string& name, char kind) {
    int fields = 1;
    size_t start = 0;
    for (size_t dot = name.find('.'); dot != std::string::npos; dot = name.find('.', start)) {
        // An empty field shows as a dot right where the field starts, as in "A..C.S" or ".B.C.S".
        if (dot == start) return false;
        ++fields;
        start = dot + 1;
    }
    // `start` is now the last field's first character, so the size test demands a field of exactly
    // one character: "A.B.C.S" has start 6 and size 7.
    return fields == 4 && name.size() == start + 1 && name[start] == kind;
}

// The longest name a message shows whole.
const size_t SHOWN_NAME_MAX = 200;
const char* const BYTE_ORDER_MARK = "\xEF\xBB\xBF";

}  // namespace

std::string ShownName(const std::string& name) {
    std::string shown = "\"";
    const size_t cut = std::min(name.size(), SHOWN_NAME_MAX);
    for (size_t i = 0; i < cut; ++i) {
        // Unsigned, since a byte from 0x80 up may be negative as a plain char and would then pass
        // for a control character; UTF-8 text goes through unescaped.
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c == '\\') {
            shown += "\\\\";
        } else if (c < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            shown += escaped;
        } else {
            shown += static_cast<char>(c);
        }
    }
    shown += "\"";
    if (cut < name.size())
        shown += " (" + std::to_string(name.size()) + " characters, the first " +
                 std::to_string(SHOWN_NAME_MAX) + " shown)";
    return shown;
}

bool ParseConnectionTable(const std::string& text, const std::string& file,
                          std::vector<Connection>* connections, std::string* error) {
    // Filled locally, so a refused table leaves the caller's `connections` as it was.
    std::vector<Connection> table;
    std::vector<int> numbers;
    // An editor's mark of UTF-8 is no part of the first name.
    const size_t mark = std::strlen(BYTE_ORDER_MARK);
    std::istringstream lines(text.compare(0, mark, BYTE_ORDER_MARK) == 0 ? text.substr(mark) : text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string where = file + ":" + std::to_string(number);
        // With no '#', find gives npos and substr keeps the whole line. Reading by >> also drops
        // the carriage return of a CRLF line end.
        std::istringstream words(line.substr(0, line.find('#')));
        std::vector<std::string> fields;
        for (std::string word; words >> word;) fields.push_back(word);
        if (fields.empty()) continue;
        if (fields.size() != 2) {
            *error = where + ": a connection is a subject's service and an observer's, not " +
                     std::to_string(fields.size()) + (fields.size() == 1 ? " name" : " names");
            return false;
        }
        if (!IsServiceName(fields[0], 'S')) {
            *error = where + ": " + ShownName(fields[0]) +
                     " is not a subject's service (four fields joined by dots, the last S)";
            return false;
        }
        if (!IsServiceName(fields[1], 'O')) {
            *error = where + ": " + ShownName(fields[1]) +
                     " is not an observer's service (four fields joined by dots, the last O)";
            return false;
        }
        // Only the same pair is refused; a subject may have several observers and the reverse.
        // `numbers` runs parallel to `table`, because blank and comment lines make an index differ
        // from its line number.
        for (size_t i = 0; i < table.size(); ++i) {
            if (table[i].subject != fields[0] || table[i].observer != fields[1]) continue;
            *error = where + ": the same connection as line " + std::to_string(numbers[i]);
            return false;
        }
        table.push_back(Connection{fields[0], fields[1], where});
        numbers.push_back(number);
    }
    *connections = table;
    return true;
}

std::string ConnectionTableText(const std::vector<Connection>& connections) {
    std::string text;
    for (const Connection& connection : connections)
        text += connection.subject + " " + connection.observer + "\n";
    return text;
}

}  // namespace host
