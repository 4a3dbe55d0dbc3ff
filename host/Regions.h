// The registry of live shared-memory regions.
#ifndef VEDROLUX_HOST_REGIONS_H
#define VEDROLUX_HOST_REGIONS_H

#include <cstddef>
#include <vector>

#include "platform/RCRegion.h"

namespace host {

// The live region of that identifier, or null.
RCRegion* FindRegion(SharedRegionId id);
// A region of `size` bytes holding one reference: the memory of one freed
// before when there is one of that size, its bytes left as they were (for
// a caller that writes every one), else a new region.
RCRegion* ReuseRegion(size_t size);
// Regions not yet freed: zero at the end of a clean run.
size_t RegionsAlive();
// Regions an observer holds for a notification it has not answered yet:
// alive by the protocol, not leaked.
size_t RegionsHeldByObservers();
// A device may place its items at an offset in their regions: the
// item the next OSubject::SetData sets starts `offset` bytes into its region
// (0 after that call, as for every other subject).
void SetNextItemOffset(size_t offset);
// The objects the last OSubject::NotifyObservers or NotifyAllObservers sent
// a notification to, in the order sent.
const std::vector<ObjectId>& LastNotified();
// Removes the references a notify message carries for its items: the
// message will never be delivered, so no observer will hold them.
void ReleaseNotifyItems(const void* message);

}  // namespace host

#endif
