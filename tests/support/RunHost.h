// Runs the real runner in a child process: one process is one load.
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

// The names of the regular files in a directory, sorted.
std::vector<std::string> ListFiles(const std::string& directory);

// Lines of a text that contain `needle`.
int CountLines(const std::string& text, const std::string& needle);

}  // namespace testsupport

#endif
