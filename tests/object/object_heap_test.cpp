// What the object takes from the heap, measured on the loaded object: this
// program's operator new (every form) counts the allocations whose caller is
// the object's image, while a test asks. `ctest -R ObjectHeap --verbose`
// prints the figures docs/robot.md gives.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "host/Medium.h"
#include "platform/OObserver.h"
#include "platform/OSubject.h"
#include "tests/support/FbkBuilder.h"
#include "tests/support/ObjectOnHost.h"

// A sanitizer's runtime brings its own operator new: the counting is left to
// the plain builds.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEDROLUX_OWN_NEW 0
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VEDROLUX_OWN_NEW 0
#endif
#ifndef VEDROLUX_OWN_NEW
#define VEDROLUX_OWN_NEW 1
#endif

namespace {

// The object's allocations while counting: fixed storage, as the counting
// runs inside operator new.
struct Allocation {
    void* pointer;
    size_t size;
    bool freed;
};
const int MOST_COUNTED = 64;
Allocation counted[MOST_COUNTED];
int countedAllocations = 0;
bool counting = false;

}  // namespace

#if VEDROLUX_OWN_NEW
namespace {

bool FromTheObject(void* caller) {
    Dl_info info;
    if (dladdr(caller, &info) == 0 || info.dli_fname == nullptr) return false;
    const char* slash = std::strrchr(info.dli_fname, '/');
    return std::strcmp(slash == nullptr ? info.dli_fname : slash + 1, "vedrolux.so") == 0;
}

// Out of line, so that no compiler takes the malloc and free below for the
// new and delete they stand in for.
__attribute__((noinline)) void* Allocate(size_t size, void* caller) {
    void* pointer = std::malloc(size == 0 ? 1 : size);
    if (counting && pointer != nullptr && countedAllocations < MOST_COUNTED &&
        FromTheObject(caller)) {
        counted[countedAllocations++] = Allocation{pointer, size, false};
    }
    return pointer;
}

__attribute__((noinline)) void Free(void* pointer) {
    if (pointer == nullptr) return;
    for (int i = 0; i < countedAllocations; ++i) {
        if (counted[i].pointer == pointer && !counted[i].freed) counted[i].freed = true;
    }
    std::free(pointer);
}

}  // namespace

void* operator new(size_t size) {
    void* pointer = Allocate(size, __builtin_return_address(0));
    if (pointer == nullptr) throw std::bad_alloc();
    return pointer;
}
void* operator new[](size_t size) {
    void* pointer = Allocate(size, __builtin_return_address(0));
    if (pointer == nullptr) throw std::bad_alloc();
    return pointer;
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, __builtin_return_address(0));
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, __builtin_return_address(0));
}
void operator delete(void* pointer) noexcept { Free(pointer); }
void operator delete[](void* pointer) noexcept { Free(pointer); }
void operator delete(void* pointer, size_t) noexcept { Free(pointer); }
void operator delete[](void* pointer, size_t) noexcept { Free(pointer); }
void operator delete(void* pointer, const std::nothrow_t&) noexcept { Free(pointer); }
void operator delete[](void* pointer, const std::nothrow_t&) noexcept { Free(pointer); }
#endif

namespace {

// The allocations of `step`, counting from none.
template <typename Step>
int Count(Step step) {
    countedAllocations = 0;
    counting = true;
    step();
    counting = false;
    return countedAllocations;
}

struct FrameSize {
    const char* name;
    int32_t width, height;
};
void PrintTo(const FrameSize& size, std::ostream* out) { *out << size.name; }

class ObjectHeap : public testsupport::ObjectOnHost,
                   public ::testing::WithParamInterface<FrameSize> {
  protected:
    void SetUp() override {
        ObjectOnHost::SetUp();
        if (!VEDROLUX_OWN_NEW) GTEST_SKIP() << "a sanitizer's operator new is in place";
        host::SetMediumDirectory(medium_.Path());
        std::string error;
        ASSERT_TRUE(host::PrepareMedium(&error)) << error;
    }
    testsupport::ScratchDir medium_;
};

TEST_P(ObjectHeap, InitialiseMakesTheEndpointsTheFirstFrameFourBytesAPixelOfLayerH) {
    const FrameSize& size = GetParam();
    // The four files of the schedule's steps, then two tag-line frames.
    for (int i = 0; i < 6; ++i)
        frames_.Add(testsupport::FbkBuilder::Standard(size.width, size.height, i + 1).Bytes());

    // Initialise: one subject and one observer, kept for the process.
    ASSERT_EQ(Count([&] { Boot(); }), 2);
    EXPECT_EQ(counted[0].size, sizeof(OSubject));
    EXPECT_EQ(counted[1].size, sizeof(OObserver));
    EXPECT_FALSE(counted[0].freed || counted[1].freed);
    std::printf("initialise: %zu + %zu bytes (OSubject, OObserver), kept\n", counted[0].size,
                counted[1].size);
    session_->Start();

    // The first frame: the double-resolution luminance, 2w x 2h bytes, freed
    // before the frame is answered.
    ASSERT_EQ(Count([&] { session_->Frames(1); }), 1);
    const size_t image = 4 * static_cast<size_t>(size.width) * static_cast<size_t>(size.height);
    EXPECT_EQ(counted[0].size, image);
    EXPECT_TRUE(counted[0].freed);
    std::printf("first frame, LAYER_H %d x %d: %zu bytes, freed within the frame\n", size.width,
                size.height, counted[0].size);

    for (int frame = 2; frame <= 6; ++frame) {
        EXPECT_EQ(Count([&] { session_->Frames(1); }), 0) << "frame " << frame;
    }
    std::printf("frames 2 to 6: nothing\n");
    EXPECT_EQ(session_->Camera().Acknowledged(), 6);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ObjectHeap,
                         ::testing::Values(FrameSize{"w16_h8", 16, 8},
                                           FrameSize{"w160_h120", 160, 120},
                                           FrameSize{"w640_h480", 640, 480}),
                         [](const ::testing::TestParamInfo<FrameSize>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
