// The version of this build of the tools: a run's provenance and --version.
#ifndef VEDROLUX_TOOLS_COMMON_BUILDVERSION_H
#define VEDROLUX_TOOLS_COMMON_BUILDVERSION_H

#include <string>

namespace common {

// The source's git commit when it was built, "-dirty" with uncommitted changes.
const char* BuildVersion();

// What --version prints: "vedrolux-host 9fccb06abcde\n", the tool's name and
// the build's version.
std::string VersionText(const std::string& tool);

}  // namespace common

#endif
