#include "platform/RCRegion.h"

#include <cstdlib>
#include <map>
#include <vector>

#include "host/RegionAccess.h"
#include "host/Regions.h"
#include "host/System.h"

namespace host {
namespace {

using Registry = RegionTable::Registry;

RegionTable& Table() { return Current().Regions(); }

const size_t KEPT_REGIONS = 8;

Registry& Live() { return Table().live; }

// Takes the region and its entry to be kept; false when no more are kept.
bool Keep(RegionTable& table, RCRegion* region, Registry::node_type entry) {
    if (region->Base() == nullptr || entry.empty()) return false;
    std::vector<RegionTable::Kept>& regions = table.kept;
    if (regions.capacity() == 0) regions.reserve(KEPT_REGIONS);
    // The oldest makes room: the sizes a run uses now are the ones worth keeping.
    if (regions.size() == KEPT_REGIONS) {
        RCRegion* oldest = regions.front().region;
        regions.erase(regions.begin());
        RCRegionAccess::Free(oldest);
    }
    regions.push_back(RegionTable::Kept{region, std::move(entry)});
    return true;
}

}  // namespace

RegionTable::~RegionTable() {
    for (Kept& region : kept) RCRegionAccess::Free(region.region);
}

RCRegion* FindRegion(SharedRegionId id) {
    auto it = Live().find(id);
    return it == Live().end() ? nullptr : it->second;
}

size_t RegionsAlive() { return Live().size(); }

RCRegion* ReuseRegion(size_t size) {
    RegionTable& table = Table();
    std::vector<RegionTable::Kept>& regions = table.kept;
    for (size_t i = regions.size(); i-- > 0;) {
        RCRegion* region = regions[i].region;
        if (region->Size() != size) continue;
        Registry::node_type entry = std::move(regions[i].entry);
        regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(i));
        RCRegionAccess::Renew(region, table.next++);
        entry.key() = region->Id();
        table.live.insert(std::move(entry));
        return region;
    }
    return new RCRegion(size);
}

}  // namespace host

void RCRegionAccess::Free(RCRegion* region) { delete region; }

void RCRegionAccess::Renew(RCRegion* region, SharedRegionId id) {
    region->id_ = id;
    region->references_ = 1;
}

// A failed allocation leaves a region of size 0 with a null base.
RCRegion::RCRegion(size_t size)
    : id_(host::Table().next++),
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
    host::System* system = host::CurrentSystem();
    if (system == nullptr) {
        delete this;
        return;
    }
    host::RegionTable& table = system->Regions();
    // Only its own entry: a region another system made has none here.
    auto it = table.live.find(id_);
    host::Registry::node_type entry;
    if (it != table.live.end() && it->second == this) entry = table.live.extract(it);
    if (!host::Keep(table, this, std::move(entry))) delete this;
}
