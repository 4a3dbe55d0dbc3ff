// The test control of a region's count.
#include "host/testing/Regions.h"

void RCRegionAccess::SetCount(RCRegion* region, int count) { region->references_ = count; }
