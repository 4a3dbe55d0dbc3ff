// A recording's blocks, each in a region of exactly its bytes: a frame the
// object still holds keeps its bytes while later frames come in the memory
// of the ones it has let go of.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/Regions.h"
#include "host/System.h"
#include "rig/FrameMaker.h"
#include "rig/Machine.h"
#include "sources/MemoryFrameSource.h"
#include "sources/Scene.h"
#include "tests/support/ObjectOnHost.h"

namespace {

struct Delivered {
    SharedRegionId region;
    const void* memory;
    size_t regionSize;
    std::vector<uint8_t> block;
};

class RecordedRegions : public testsupport::VedroluxOnMedium {
  protected:
    void SetUp() override {
        VedroluxOnMedium::SetUp();
        if (HasFatalFailure()) return;
        // Frames of one size, each with bytes of its own: the ball moves.
        std::string error;
        sources::SceneSource scene("ball", rig::sensor::FrameSize{16, 8});
        rig::FrameMaker maker;
        for (int64_t i = 0; i < 12; ++i) {
            std::vector<uint8_t> block;
            ASSERT_TRUE(maker.Next(scene, i, &block, &error)) << error;
            recording_.Add(block);
        }
        session_.reset(new rig::Machine(host::Current(), &recording_, {}));
        session_->Camera().SetFrameObserver(
            [this](int64_t, const uint8_t* bytes, size_t size) {
                const std::vector<uint8_t> block(bytes, bytes + size);
                const SharedRegionId id = session_->Camera().LastDelivered().region;
                const RCRegion* region = host::FindRegion(id);
                ASSERT_NE(region, nullptr);
                delivered_.push_back(Delivered{id, region->Base(), region->Size(), block});
            });
        session_->Boot();
    }

    // The bytes of delivery `i` (from 0) as its region holds them now.
    std::vector<uint8_t> BytesOf(size_t i) const {
        const RCRegion* region = host::FindRegion(delivered_[i].region);
        if (region == nullptr) return {};
        const uint8_t* start = static_cast<const uint8_t*>(region->Base());
        return std::vector<uint8_t>(start, start + region->Size());
    }

    sources::MemoryFrameSource recording_;
    std::unique_ptr<rig::Machine> session_;
    std::vector<Delivered> delivered_;
};

TEST_F(RecordedRegions, HeldFramesKeepTheirBytesAndLaterOnesReuseFreedMemory) {
    session_->Start();
    session_->Frames(2);
    session_->Stop();
    // Frames that reach the stopped object are held, unanswered.
    session_->Frames(3);
    ASSERT_EQ(delivered_.size(), 5u);
    const size_t held = host::RegionsHeldByObservers();
    ASSERT_GE(held, 3u);
    // Each frame's region ends where its block ends, and each held one is
    // as the camera sent it, in memory of its own.
    for (size_t i = 0; i < delivered_.size(); ++i) {
        EXPECT_EQ(delivered_[i].regionSize, delivered_[i].block.size()) << "delivery " << i + 1;
        if (i == 0) continue;
        EXPECT_NE(delivered_[i].block, delivered_[i - 1].block) << "delivery " << i + 1;
    }
    for (size_t i = delivered_.size() - held; i < delivered_.size(); ++i) {
        EXPECT_EQ(BytesOf(i), delivered_[i].block) << "delivery " << i + 1;
        for (size_t j = delivered_.size() - held; j < i; ++j)
            EXPECT_NE(delivered_[i].memory, delivered_[j].memory) << i + 1 << " " << j + 1;
    }
    // A start lets them go; the next frames come in memory freed before,
    // each under an identifier never used.
    session_->Start();
    EXPECT_EQ(host::RegionsHeldByObservers(), 0u);
    session_->Frames(4);
    ASSERT_EQ(delivered_.size(), 9u);
    for (size_t i = 5; i < 9; ++i) {
        bool reused = false;
        for (size_t j = 0; j < 5; ++j) {
            reused = reused || delivered_[i].memory == delivered_[j].memory;
            EXPECT_NE(delivered_[i].region, delivered_[j].region) << i + 1 << " " << j + 1;
        }
        EXPECT_TRUE(reused) << "delivery " << i + 1;
        EXPECT_EQ(delivered_[i].regionSize, delivered_[i].block.size()) << "delivery " << i + 1;
    }
    EXPECT_TRUE(host::Current().Faults().empty());
}

}  // namespace
