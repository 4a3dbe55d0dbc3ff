#include "platform/RCRegion.h"

#include <cstdlib>
#include <map>
#include <vector>

#include "host/RegionAccess.h"
#include "host/Regions.h"

namespace host {
namespace {

using Registry = std::map<SharedRegionId, RCRegion*>;

Registry& Live() {
    static Registry registry;
    return registry;
}

SharedRegionId nextRegionId = 1;

// Regions whose last reference went, with their memory and their registry
// entry, kept for a later region of the same size: a camera replaying a
// recording allocates nothing per frame. Nothing names a kept region: it
// is out of the registry, and comes back under a new identifier.
const size_t KEPT_REGIONS = 8;

struct KeptRegion {
    RCRegion* region;
    Registry::node_type entry;
};

// Set once the kept regions are gone at exit: a region freed later is freed.
bool keptClosed = false;

struct KeptRegions {
    std::vector<KeptRegion> regions;
    ~KeptRegions() {
        keptClosed = true;
        for (KeptRegion& kept : regions) {
            // Its one reference, removed with nothing to keep it: freed.
            kept.region->AddReference();
            kept.region->RemoveReference();
        }
    }
};

KeptRegions& Kept() {
    // The registry first, so that it outlives the kept regions at exit.
    Live();
    static KeptRegions kept;
    return kept;
}

// Takes the region and its entry to be kept; false when no more are kept.
bool Keep(RCRegion* region, Registry::node_type entry) {
    if (keptClosed || region->Base() == nullptr || entry.empty()) return false;
    std::vector<KeptRegion>& regions = Kept().regions;
    if (regions.capacity() == 0) regions.reserve(KEPT_REGIONS);
    // The oldest makes room: the sizes a run uses now are the ones worth keeping.
    if (regions.size() == KEPT_REGIONS) {
        RCRegion* oldest = regions.front().region;
        regions.erase(regions.begin());
        keptClosed = true;
        oldest->AddReference();
        oldest->RemoveReference();
        keptClosed = false;
    }
    regions.push_back(KeptRegion{region, std::move(entry)});
    return true;
}

}  // namespace

RCRegion* FindRegion(SharedRegionId id) {
    auto it = Live().find(id);
    return it == Live().end() ? nullptr : it->second;
}

size_t RegionsAlive() { return Live().size(); }

RCRegion* ReuseRegion(size_t size) {
    std::vector<KeptRegion>& regions = Kept().regions;
    for (size_t i = regions.size(); i-- > 0;) {
        RCRegion* region = regions[i].region;
        if (region->Size() != size) continue;
        Registry::node_type entry = std::move(regions[i].entry);
        regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(i));
        RCRegionAccess::Renew(region, nextRegionId++);
        entry.key() = region->Id();
        Live().insert(std::move(entry));
        return region;
    }
    return new RCRegion(size);
}

}  // namespace host

void RCRegionAccess::Renew(RCRegion* region, SharedRegionId id) {
    region->id_ = id;
    region->references_ = 1;
}

// A failed allocation leaves a region of size 0 with a null base.
RCRegion::RCRegion(size_t size)
    : id_(host::nextRegionId++),
      base_(std::calloc(size == 0 ? 1 : size, 1)),
      size_(size),
      references_(1) {
    if (base_ == nullptr) size_ = 0;
    host::Live()[id_] = this;
}

// Out of the registry already: its last reference took it out.
RCRegion::~RCRegion() { std::free(base_); }

void* RCRegion::Base() const { return base_; }
size_t RCRegion::Size() const { return size_; }
SharedRegionId RCRegion::Id() const { return id_; }
int RCRegion::NumberOfReference() const { return references_; }
void RCRegion::AddReference() { ++references_; }

void RCRegion::RemoveReference() {
    if (--references_ > 0) return;
    host::Registry::node_type entry = host::Live().extract(id_);
    if (!host::Keep(this, std::move(entry))) delete this;
}
