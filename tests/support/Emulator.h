// How a test starts a program of this build: directly, or, in a cross build,
// through the build's emulator (qemu-user), so that no binfmt_misc is needed.
#ifndef VEDROLUX_TESTS_SUPPORT_EMULATOR_H
#define VEDROLUX_TESTS_SUPPORT_EMULATOR_H

#include <string>
#include <vector>

namespace testsupport {

// The words that run `program`: the emulator's, if any, then the program.
std::vector<std::string> ProgramWords(const std::string& program);

// Replaces the process with `program` and the arguments after it, through
// the emulator if there is one (a program named without a '/' is looked for
// on the PATH). Returns only if that failed.
void ExecProgram(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace testsupport

#endif
