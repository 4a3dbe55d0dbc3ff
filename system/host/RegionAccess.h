// The one friend of RCRegion on the host: what the system does to a region
// beyond the platform's calls.
#ifndef VEDROLUX_HOST_REGIONACCESS_H
#define VEDROLUX_HOST_REGIONACCESS_H

#include "platform/RCRegion.h"

struct RCRegionAccess {
    // The host's reuse of a freed region's memory: a region of its own
    // identifier, holding one reference (host/RCRegion.cpp).
    static void Renew(RCRegion* region, SharedRegionId id);
    // Frees a region out of the registry (a kept one the system lets go).
    static void Free(RCRegion* region);
    // Sets the count without freeing the region, as a stale item of a
    // notify message would find it: a test control, defined in the test
    // controls alone (host/testing/Regions.cpp).
    static void SetCount(RCRegion* region, int count);
};

#endif
