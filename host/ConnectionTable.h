// The connection table: which subject service the service manager connects
// to which observer service. A text file, one connection a line: the
// subject's service name, then the observer's, separated by blanks; a `#`
// starts a comment to the end of its line; blank lines are passed over.
// A service name is four fields joined by dots, the last "S" for a subject
// and "O" for an observer.
#ifndef VEDROLUX_HOST_CONNECTIONTABLE_H
#define VEDROLUX_HOST_CONNECTIONTABLE_H

#include <string>
#include <vector>

namespace host {

struct Connection {
    std::string subject;
    std::string observer;
    // Where it was given: "<file>:<line>", for a refusal that names it.
    std::string where;
};

// Reads the table in `text`, which came from `file`. False with one line in
// `error` naming the file and the line, e.g. `table.txt:3: "A.B.C.O" is not
// a subject's service (four fields, the last S)`.
bool ParseConnectionTable(const std::string& text, const std::string& file,
                          std::vector<Connection>* connections, std::string* error);

// The same from the file at `path`; a file that cannot be read is refused.
bool ReadConnectionTable(const std::string& path, std::vector<Connection>* connections,
                         std::string* error);

// The table's text for these pairs, one a line.
std::string ConnectionTableText(const std::vector<Connection>& connections);

}  // namespace host

#endif
