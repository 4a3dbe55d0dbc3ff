// Primitives and colour detection tables.
#ifndef VEDROLUX_PLATFORM_OPENR_H
#define VEDROLUX_PLATFORM_OPENR_H

#include "platform/Types.h"

// The colour detection table record as the object sees it: the address of
// its first byte in the mapped region. Its fields are little-endian words at
// fixed offsets; see camera/CdtVectorData.h.
struct CdtVectorData;

namespace OPENR {

// On 0 `id` holds the opened primitive; otherwise what it holds is not an
// open primitive (the call may have written it).
OStatus OpenPrimitive(const char* locator, PrimitiveId* id);

// On 0 a new shared region holds a fresh table record, mapped at `*data`.
OStatus NewCdtVectorData(SharedRegionId* region, CdtVectorData** data);
// Installs the table of the region in the sensors its channel records name;
// the table is copied, so the region may be deleted right afterwards.
OStatus SetCdtVectorData(SharedRegionId region);
// Frees the region.
OStatus DeleteCdtVectorData(SharedRegionId region);

}  // namespace OPENR

#endif
