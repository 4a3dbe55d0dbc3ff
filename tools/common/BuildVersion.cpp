#include "tools/common/BuildVersion.h"

// Made at every build from the source's git checkout.
#include "VedroluxBuildVersion.h"

namespace common {

const char* BuildVersion() { return VEDROLUX_BUILD_VERSION; }

const char* ProjectVersion() { return VEDROLUX_PROJECT_VERSION; }

std::string VersionText(const std::string& tool) {
    return tool + " " + ProjectVersion() + ", commit " + BuildVersion() + "\n";
}

}  // namespace common
