// Heap allocations counted while a scope asks for it: C++ allocations
// (operator new, all forms) apart from C ones (malloc and kin, which the C
// library's streams use for themselves and their buffers). The counting
// replaces the allocation functions of this program only.
#ifndef VEDROLUX_BENCH_ALLOCATIONS_H
#define VEDROLUX_BENCH_ALLOCATIONS_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bench {

struct AllocationCount {
    int64_t news = 0;
    int64_t mallocs = 0;
    // Sizes of the C++ allocations, the first few.
    std::vector<size_t> newSizes;
};

// Counts from construction to destruction (or Take). Counting scopes do not nest.
class CountAllocations {
  public:
    CountAllocations();
    ~CountAllocations();
    AllocationCount Take();
};

// Inside, nothing is counted: the platform's own work on the object's behalf.
class UncountedScope {
  public:
    UncountedScope();
    ~UncountedScope();

  private:
    bool was_;
};

}  // namespace bench

#endif
