// The memory of a freed region lent to the next region of its size: under a
// new identifier, and never while anyone still holds it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "host/Regions.h"
#include "platform/RCRegion.h"

namespace {

TEST(RegionReuse, AFreedRegionsMemoryComesBackUnderANewIdentifier) {
    RCRegion* first = new RCRegion(64);
    void* memory = first->Base();
    const SharedRegionId old = first->Id();
    first->RemoveReference();
    EXPECT_EQ(host::RegionsAlive(), 0u);
    EXPECT_EQ(host::FindRegion(old), nullptr);

    RCRegion* again = host::ReuseRegion(64);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Base(), memory);
    EXPECT_EQ(again->Size(), 64u);
    EXPECT_EQ(again->NumberOfReference(), 1);
    // A name left over from the first region finds nothing: only the new one is alive.
    EXPECT_NE(again->Id(), old);
    EXPECT_EQ(host::FindRegion(old), nullptr);
    EXPECT_EQ(host::FindRegion(again->Id()), again);
    EXPECT_EQ(host::RegionsAlive(), 1u);
    again->RemoveReference();
    EXPECT_EQ(host::RegionsAlive(), 0u);
}

struct Lending {
    const char* name;
    // The first region is still held when the second is asked for.
    bool held;
    size_t firstSize;
    size_t secondSize;
};
void PrintTo(const Lending& lending, std::ostream* out) { *out << lending.name; }

class RegionNotLent : public ::testing::TestWithParam<Lending> {};

TEST_P(RegionNotLent, GetsMemoryOfItsOwn) {
    const Lending& lending = GetParam();
    RCRegion* first = new RCRegion(lending.firstSize);
    std::memset(first->Base(), 0xA5, first->Size());
    const void* firstMemory = first->Base();
    const SharedRegionId firstId = first->Id();
    if (!lending.held) first->RemoveReference();
    RCRegion* second = host::ReuseRegion(lending.secondSize);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Size(), lending.secondSize);
    EXPECT_NE(second->Id(), firstId);
    EXPECT_NE(second->Base(), firstMemory);
    if (lending.held) {
        // Writing the new region leaves the held one's bytes as they were.
        std::memset(second->Base(), 0x5A, second->Size());
        const std::vector<uint8_t> expected(lending.firstSize, 0xA5);
        EXPECT_EQ(std::memcmp(first->Base(), expected.data(), expected.size()), 0);
        first->RemoveReference();
    }
    second->RemoveReference();
    EXPECT_EQ(host::RegionsAlive(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Regions, RegionNotLent,
                         ::testing::Values(Lending{"StillHeld", true, 64, 64},
                                           Lending{"FreedButSmaller", false, 64, 65},
                                           Lending{"FreedButLarger", false, 64, 63}),
                         [](const ::testing::TestParamInfo<Lending>& info) {
                             return std::string(info.param.name);
                         });

// Eight sizes are kept: a ninth freed lets the oldest go, its memory freed
// (not lent again, not leaked: a region of its size is new, its bytes
// zero), and the eight others still come back with their bytes.
TEST(RegionReuse, TheOldestOfNineFreedSizesIsLetGo) {
    const size_t MEGABYTE = 1 << 20;
    std::vector<size_t> sizes{MEGABYTE};
    for (size_t i = 1; i < 9; ++i) sizes.push_back(100 + i);
    std::vector<void*> memory;
    for (size_t size : sizes) {
        RCRegion* region = new RCRegion(size);
        std::memset(region->Base(), 0xA5, size);
        memory.push_back(region->Base());
        region->RemoveReference();
    }
    RCRegion* oldest = host::ReuseRegion(MEGABYTE);
    ASSERT_NE(oldest, nullptr);
    ASSERT_EQ(oldest->Size(), MEGABYTE);
    const uint8_t* bytes = static_cast<const uint8_t*>(oldest->Base());
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[MEGABYTE - 1], 0);
    for (size_t i = 1; i < sizes.size(); ++i) {
        RCRegion* again = host::ReuseRegion(sizes[i]);
        EXPECT_EQ(again->Base(), memory[i]) << sizes[i] << " bytes";
        EXPECT_EQ(static_cast<const uint8_t*>(again->Base())[0], 0xA5) << sizes[i] << " bytes";
        again->RemoveReference();
    }
    oldest->RemoveReference();
    EXPECT_EQ(host::RegionsAlive(), 0u);
}

// A region whose memory cannot be had has none: no base and no bytes.
TEST(RegionReuse, ARegionThatCannotBeHadHasSizeZero) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer stops a process that asks for so much";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the address sanitizer stops a process that asks for so much";
#endif
#endif
    // More than any process is given; a 32-bit one may be given half its space.
    std::vector<size_t> sizes{SIZE_MAX};
    if (sizeof(size_t) > 4) sizes.push_back(SIZE_MAX / 2);
    for (size_t size : sizes) {
        RCRegion* region = new RCRegion(size);
        EXPECT_EQ(region->Base(), nullptr) << size << " bytes";
        EXPECT_EQ(region->Size(), 0u) << size << " bytes";
        EXPECT_EQ(host::FindRegion(region->Id()), region);
        region->RemoveReference();
    }
    EXPECT_EQ(host::RegionsAlive(), 0u);
}

}  // namespace
