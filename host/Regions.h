// The registry of live shared-memory regions.
#ifndef VEDROLUX_HOST_REGIONS_H
#define VEDROLUX_HOST_REGIONS_H

#include <cstddef>

#include "platform/RCRegion.h"

namespace host {

// The live region of that identifier, or null.
RCRegion* FindRegion(SharedRegionId id);
// Regions not yet freed: zero at the end of a clean run.
size_t RegionsAlive();

}  // namespace host

#endif
