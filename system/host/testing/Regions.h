// Test control of shared regions: a region whose count has dropped to zero
// while something still names it, as a stale item of a notify message would.
// RCRegionAccess::SetCount (host/RegionAccess.h) sets the count; it is
// defined in the test controls (host/testing/Regions.cpp).
#ifndef VEDROLUX_HOST_TESTING_REGIONS_H
#define VEDROLUX_HOST_TESTING_REGIONS_H

#include "host/RegionAccess.h"

#endif
