/*
 * Runs a program through the shell with its output redirected to files, then returns what they
 * hold together with the exit status; RunHost quotes its arguments and hands them to RunInShell.
 * The other helpers list and compare directories and split or count lines.
 */
#include "tests/support/RunHost.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "files/Directory.h"
#include "tests/support/Emulator.h"
#include "tests/support/ObjectOnHost.h"

namespace testsupport {

namespace {

std::string Quote(const std::string& text) {
    std::string quoted = "'";
    // A single quote cannot stand inside single quotes, so it's becomes 'it'\''s': close, escaped
    // quote, reopen.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

HostRun RunInShell(const std::string& program, const std::string& arguments,
                   const std::string& directory) {
    // The output is caught in a scratch directory of its own, so that the
    // tool's directory holds only what the tool made.
    ScratchDir caught;
    const std::string out = caught.File("stdout"), err = caught.File("stderr");
    // With && a failed cd keeps the program from running elsewhere. The arguments go in unquoted,
    // so the caller must have quoted what needs it.
    const std::string command = "cd " + Quote(directory) + " && " + ShellProgram(program) + " " +
                                arguments + " </dev/null >" + Quote(out) + " 2>" + Quote(err);
    const int raw = std::system(command.c_str());
    HostRun run;
    // An exit status of 3 arrives as 768 and is unpacked; a -1 from system itself also fails
    // WIFEXITED.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.console = ReadFile(out);
    run.log = ReadFile(err);
    return run;
}

HostRun RunHost(const std::vector<std::string>& args, const std::string& directory) {
    std::string arguments;
    for (const std::string& arg : args) arguments += (arguments.empty() ? "" : " ") + Quote(arg);
    return RunInShell(VEDROLUX_HOST_PATH, arguments, directory);
}

std::string ToolPath(const std::string& name) {
    const std::string host = VEDROLUX_HOST_PATH;
    // Without a slash, npos + 1 wraps to 0 and the name stands alone.
    return host.substr(0, host.find_last_of('/') + 1) + name;
}

std::vector<std::string> ListFiles(const std::string& directory) {
    std::vector<std::string> names;
    std::vector<files::DirectoryFile> files;
    std::string error;
    if (!files::ListRegularFiles(directory, &files, &error)) return names;
    for (const files::DirectoryFile& file : files) names.push_back(file.name);
    return names;
}

void ExpectSameFiles(const std::string& a, const std::string& b) {
    const std::vector<std::string> names = ListFiles(a);
    // A failed ASSERT_EQ returns from this function, so contents are compared only once the names
    // match.
    ASSERT_EQ(names, ListFiles(b)) << a << " and " << b;
    for (const std::string& name : names)
        EXPECT_EQ(ReadFile(a + "/" + name), ReadFile(b + "/" + name)) << name;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// Counts lines, not occurrences: a line holding needle twice adds 1.
int CountLines(const std::string& text, const std::string& needle) {
    std::istringstream in(text);
    std::string line;
    int count = 0;
    while (std::getline(in, line)) count += line.find(needle) != std::string::npos;
    return count;
}

}  // namespace testsupport
