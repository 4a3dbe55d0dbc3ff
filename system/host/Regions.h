// The registry of live shared-memory regions.
#ifndef VEDROLUX_HOST_REGIONS_H
#define VEDROLUX_HOST_REGIONS_H

#include <cstddef>
#include <map>
#include <vector>

#include "platform/RCRegion.h"

namespace host {

// A system's regions: the live ones by identifier, and those whose last
// reference went, kept with their memory and their registry entry for a
// later region of the same size (a camera replaying a recording allocates
// nothing per frame). Nothing names a kept region: it is out of the
// registry, and comes back under a new identifier. The kept ones are freed
// with the table; a live one is its holder's to free.
struct RegionTable {
    using Registry = std::map<SharedRegionId, RCRegion*>;
    struct Kept {
        RCRegion* region;
        Registry::node_type entry;
    };
    RegionTable() = default;
    ~RegionTable();
    RegionTable(const RegionTable&) = delete;
    RegionTable& operator=(const RegionTable&) = delete;

    Registry live;
    SharedRegionId next = 1;
    std::vector<Kept> kept;
    // The offset SetNextItemOffset gave for the next SetData.
    size_t nextItemOffset = 0;
    std::vector<ObjectId> notified;
};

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
