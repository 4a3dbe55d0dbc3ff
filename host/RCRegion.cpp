#include "platform/RCRegion.h"

#include <cstdlib>
#include <map>

#include "host/Regions.h"

namespace host {
namespace {

std::map<SharedRegionId, RCRegion*>& Registry() {
    static std::map<SharedRegionId, RCRegion*> registry;
    return registry;
}

SharedRegionId nextRegionId = 1;

}  // namespace

RCRegion* FindRegion(SharedRegionId id) {
    auto it = Registry().find(id);
    return it == Registry().end() ? nullptr : it->second;
}

size_t RegionsAlive() { return Registry().size(); }

}  // namespace host

// A failed allocation leaves a region of size 0 with a null base.
RCRegion::RCRegion(size_t size)
    : id_(host::nextRegionId++),
      base_(std::calloc(size == 0 ? 1 : size, 1)),
      size_(size),
      references_(1) {
    if (base_ == nullptr) size_ = 0;
    host::Registry()[id_] = this;
}

RCRegion::~RCRegion() {
    host::Registry().erase(id_);
    std::free(base_);
}

void* RCRegion::Base() const { return base_; }
size_t RCRegion::Size() const { return size_; }
SharedRegionId RCRegion::Id() const { return id_; }
int RCRegion::NumberOfReference() const { return references_; }
void RCRegion::AddReference() { ++references_; }

void RCRegion::RemoveReference() {
    if (--references_ <= 0) delete this;
}
