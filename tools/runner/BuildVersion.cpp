#include "tools/runner/BuildVersion.h"

// Made at every build from the source's git checkout.
#include "VedroluxBuildVersion.h"

const char* BuildVersion() { return VEDROLUX_BUILD_VERSION; }
