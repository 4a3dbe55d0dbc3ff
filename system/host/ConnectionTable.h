// The connection table: which subject service the service manager connects
// to which observer service. A text file, one connection a line: the
// subject's service name, then the observer's, separated by blanks; a `#`
// starts a comment to the end of its line; blank lines are passed over, and
// so is a UTF-8 byte-order mark at the file's start.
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
// a subject's service (four fields, the last S)`; a connection given twice
// is refused at its second line ("table.txt:5: the same connection as line
// 2"), as the system would refuse its second handshake.
bool ParseConnectionTable(const std::string& text, const std::string& file,
                          std::vector<Connection>* connections, std::string* error);

// A name as a message shows it, in double quotes: a control character or a
// backslash escaped ("\x1b", "\\"), and a name longer than 200 characters
// cut there, its length said: "AAAA..." (100000 characters, the first 200
// shown).
std::string ShownName(const std::string& name);

// The table's text for these pairs, one a line.
std::string ConnectionTableText(const std::vector<Connection>& connections);

}  // namespace host

#endif
