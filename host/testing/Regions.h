// Test control of shared regions: a region whose count has dropped to zero
// while something still names it, as a stale item of a notify message would.
#ifndef VEDROLUX_HOST_TESTING_REGIONS_H
#define VEDROLUX_HOST_TESTING_REGIONS_H

#include "platform/RCRegion.h"

struct RCRegionAccess {
    // Sets the count without freeing the region.
    static void SetCount(RCRegion* region, int count) { region->references_ = count; }
    // The host's reuse of a freed region's memory: a region of its own
    // identifier, holding one reference.
    static void Renew(RCRegion* region, SharedRegionId id) {
        region->id_ = id;
        region->references_ = 1;
    }
};

#endif
