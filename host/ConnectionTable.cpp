/*
 * Turns a text of service name pairs into Connection records and back. Reading loads the whole
 * file and hands it to the parser, which checks line by line and stops at the first bad one.
 * Success replaces the caller's vector; a failure leaves it as it was and puts the reason in the
 * error string.
 */
#include "host/ConnectionTable.h"

#include <cstdint>
#include <sstream>

#include "files/FileBytes.h"

namespace host {

namespace {

// Four non-empty fields joined by dots, the last `kind`.
bool IsServiceName(const std::string& name, char kind) {
    int fields = 1;
    size_t start = 0;
    for (size_t dot = name.find('.'); dot != std::string::npos; dot = name.find('.', start)) {
        if (dot == start) return false;
        ++fields;
        start = dot + 1;
    }
    // After a trailing dot, start equals the name's size, so the size test fails before
    // name[start] is read. "A.B.C.S" has 7 characters and start 6, and passes for 'S'.
    return fields == 4 && name.size() == start + 1 && name[start] == kind;
}

}  // namespace

bool ParseConnectionTable(const std::string& text, const std::string& file,
                          std::vector<Connection>* connections, std::string* error) {
    std::vector<Connection> table;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string where = file + ":" + std::to_string(number);
        // Without a '#', find gives npos and substr keeps the whole line.
        std::istringstream words(line.substr(0, line.find('#')));
        std::vector<std::string> fields;
        for (std::string word; words >> word;) fields.push_back(word);
        // The loop still counts a blank or comment line, so later errors name the right line.
        if (fields.empty()) continue;
        if (fields.size() != 2) {
            *error = where + ": a connection is a subject's service and an observer's, not " +
                     std::to_string(fields.size()) + (fields.size() == 1 ? " name" : " names");
            return false;
        }
        if (!IsServiceName(fields[0], 'S')) {
            *error = where + ": \"" + fields[0] +
                     "\" is not a subject's service (four fields joined by dots, the last S)";
            return false;
        }
        if (!IsServiceName(fields[1], 'O')) {
            *error = where + ": \"" + fields[1] +
                     "\" is not an observer's service (four fields joined by dots, the last O)";
            return false;
        }
        table.push_back(Connection{fields[0], fields[1], where});
    }
    *connections = table;
    return true;
}

bool ReadConnectionTable(const std::string& path, std::vector<Connection>* connections,
                         std::string* error) {
    std::vector<uint8_t> bytes;
    if (!files::ReadFileBytes(path, &bytes, error)) return false;
    return ParseConnectionTable(std::string(bytes.begin(), bytes.end()), path, connections, error);
}

// The positions in `where` are left out: parsing the text of a parsed table gives the same pairs
// in the same order, with new positions.
std::string ConnectionTableText(const std::vector<Connection>& connections) {
    std::string text;
    for (const Connection& connection : connections)
        text += connection.subject + " " + connection.observer + "\n";
    return text;
}

}  // namespace host
