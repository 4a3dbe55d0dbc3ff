// Test control of shared regions: a region whose count has dropped to zero
// while something still names it, as a stale item of a notify message would.
#ifndef VEDROLUX_HOST_TESTING_REGIONS_H
#define VEDROLUX_HOST_TESTING_REGIONS_H

#include "platform/RCRegion.h"

struct RCRegionAccess {
    // Sets the count without freeing the region.
    static void SetCount(RCRegion* region, int count) { region->references_ = count; }
};

#endif
