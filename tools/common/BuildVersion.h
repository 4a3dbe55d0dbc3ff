// The version of this build of the tools: a run's provenance and --version.
#ifndef VEDROLUX_TOOLS_COMMON_BUILDVERSION_H
#define VEDROLUX_TOOLS_COMMON_BUILDVERSION_H

#include <string>

namespace common {

// The source's git commit when it was built, "-dirty" with uncommitted changes.
const char* BuildVersion();

// The project's version, as CMake's project(VERSION ...) gives it.
const char* ProjectVersion();

// What --version prints: "vedrolux-host 0.1.0, commit 9fccb06abcde\n", the
// tool's name, the project's version and the build's commit.
std::string VersionText(const std::string& tool);

}  // namespace common

#endif
