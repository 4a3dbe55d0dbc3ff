// A reference-counted shared-memory region.
#ifndef VEDROLUX_PLATFORM_RCREGION_H
#define VEDROLUX_PLATFORM_RCREGION_H

#include <cstddef>

#include "platform/Types.h"

class RCRegion {
  public:
    // A new region of `size` zero bytes holding one reference. It frees itself
    // when its last reference is removed, so it lives on the heap only.
    explicit RCRegion(size_t size);

    // Address of the region's first byte, and its size in bytes.
    void* Base() const;
    size_t Size() const;

    SharedRegionId Id() const;
    int NumberOfReference() const;
    void AddReference();
    // The region is freed when the last reference goes.
    void RemoveReference();

  private:
    // The emulated system reaches the identifier and the count directly
    // (host/RegionAccess.h).
    friend struct RCRegionAccess;
    ~RCRegion();
    // Not copied: declared and never defined.
    RCRegion(const RCRegion&);
    RCRegion& operator=(const RCRegion&);

    SharedRegionId id_;
    void* base_;
    size_t size_;
    int references_;
};

#endif
