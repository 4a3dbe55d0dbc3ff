// Runs the real runner, or another of the tools, in a child process: one
// process is one load.
#ifndef VEDROLUX_TESTS_SUPPORT_RUNHOST_H
#define VEDROLUX_TESTS_SUPPORT_RUNHOST_H

#include <functional>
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

// Runs the program `words[0]` with the arguments after it, no shell between,
// in `directory`, with no standard input, catching its two outputs; a
// program of this build goes through the build's emulator (Emulator.h).
// `inChild`, if given, runs in the child just before the program starts.
HostRun Run(const std::vector<std::string>& words, const std::string& directory,
            const std::function<void()>& inChild = nullptr);

// A line of arguments split at its spaces (a table's row written as one
// line: no word of it holds a space).
std::vector<std::string> Words(const std::string& line);

// Runs `program` with such a line's words as its arguments.
HostRun RunLine(const std::string& program, const std::string& line, const std::string& directory);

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
