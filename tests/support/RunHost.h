// Runs the real runner, or another of the tools, in a child process: one
// process is one load.
#ifndef VEDROLUX_TESTS_SUPPORT_RUNHOST_H
#define VEDROLUX_TESTS_SUPPORT_RUNHOST_H

#include <string>
#include <vector>

namespace testsupport {

struct HostRun {
    int status;           // exit status, or -1 when it did not exit normally
    std::string console;  // standard output
    std::string log;      // standard error
};

// Runs vedrolux-host with the arguments in `directory` (its working
// directory, so that the default medium ./MS lands there).
HostRun RunHost(const std::vector<std::string>& args, const std::string& directory);

// Runs `program` with `arguments`, words of the shell as they stand, in
// `directory`, with no standard input; its output is caught outside the
// directory.
HostRun RunInShell(const std::string& program, const std::string& arguments,
                   const std::string& directory);

// The path of a tool built beside vedrolux-host ("vedrolux-raw").
std::string ToolPath(const std::string& name);

// The names of the regular files in a directory, sorted.
std::vector<std::string> ListFiles(const std::string& directory);
// Fails the test unless the two directories hold the same regular files,
// byte for byte.
void ExpectSameFiles(const std::string& a, const std::string& b);

// Lines of a text that contain `needle`.
int CountLines(const std::string& text, const std::string& needle);

// The lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text);

}  // namespace testsupport

#endif
