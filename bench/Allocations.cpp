/*
 * Puts the program's malloc family and operator new and delete in front of the C library's own
 * __libc_ functions and counts the allocating calls while one shared flag is up. A
 * CountAllocations scope zeroes the counters and raises the flag, Take lowers it and copies the
 * figures out, and UncountedScope lowers it for a while and puts it back. The C++ forms call
 * __libc_malloc directly, so one operator new does not show up as a malloc too.
 */
#include "bench/Allocations.h"

#include <cstdlib>
#include <new>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void __libc_free(void* pointer);
}

namespace {

// Plain globals: the process has one thread, and the allocation functions
// may run before any constructor.
bool counting = false;
int64_t news = 0;
int64_t mallocs = 0;
const int KEPT_SIZES = 16;
size_t sizes[KEPT_SIZES];

// A request for 0 bytes asks for 1, since malloc(0) may return null and the throwing forms would
// take that for a failure.
void* CountedNew(size_t size) {
    if (counting) {
        // The 17th and later allocations are still counted, but their sizes are not kept.
        if (news < KEPT_SIZES) sizes[news] = size;
        ++news;
    }
    return __libc_malloc(size == 0 ? 1 : size);
}

}  // namespace

extern "C" {

void* malloc(size_t size) {
    if (counting) ++mallocs;
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
    if (counting) ++mallocs;
    return __libc_calloc(count, size);
}

void* realloc(void* pointer, size_t size) {
    if (counting) ++mallocs;
    return __libc_realloc(pointer, size);
}

void free(void* pointer) { __libc_free(pointer); }
}

void* operator new(size_t size) {
    void* p = CountedNew(size);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

void* operator new[](size_t size) {
    void* p = CountedNew(size);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

void* operator new(size_t size, const std::nothrow_t&) noexcept { return CountedNew(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return CountedNew(size); }
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete(void* p, size_t) noexcept { __libc_free(p); }
void operator delete[](void* p, size_t) noexcept { __libc_free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { __libc_free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { __libc_free(p); }

namespace bench {

CountAllocations::CountAllocations() {
    news = 0;
    mallocs = 0;
    counting = true;
}

CountAllocations::~CountAllocations() { counting = false; }

AllocationCount CountAllocations::Take() {
    // Counting stops first: push_back below allocates through operator new and would otherwise
    // change news and sizes while they are read.
    counting = false;
    AllocationCount count;
    count.news = news;
    count.mallocs = mallocs;
    for (int64_t i = 0; i < news && i < KEPT_SIZES; ++i) count.newSizes.push_back(sizes[i]);
    return count;
}

UncountedScope::UncountedScope() : was_(counting) { counting = false; }

// Restoring the saved value instead of true keeps counting off where it was off before.
UncountedScope::~UncountedScope() { counting = was_; }

}  // namespace bench
