// The live camera's buffers: every frame at an offset inside a region of
// whole pages, the next buffer the object does not hold taken for each
// capture, so a frame the object has let go of may be overwritten by a
// later one, and one it still holds never is.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/Regions.h"
#include "host/System.h"
#include "rig/Machine.h"
#include "sources/Scene.h"
#include "tests/support/ObjectOnHost.h"

namespace {

class BufferRing : public testsupport::VedroluxOnMedium {
  protected:
    void SetUp() override {
        VedroluxOnMedium::SetUp();
        if (HasFatalFailure()) return;
        session_.reset(new rig::Machine(host::Current(), &scene_, {}));
        session_->Camera().SetFrameObserver(
            [this](int64_t, const uint8_t* block, size_t size) {
                frames_.push_back(session_->Camera().LastDelivered());
                blocks_.emplace_back(block, block + size);
            });
        session_->Boot();
    }

    // The bytes where delivery `i` (from 0) was placed, as they are now.
    std::vector<uint8_t> BytesOf(size_t i) const {
        const RCRegion* region = host::FindRegion(frames_[i].region);
        if (region == nullptr) return {};
        const uint8_t* start = static_cast<const uint8_t*>(region->Base()) + frames_[i].offset;
        return std::vector<uint8_t>(start, start + blocks_[i].size());
    }

    std::vector<SharedRegionId> Regions() const {
        std::vector<SharedRegionId> regions;
        for (const rig::CameraFrame& frame : frames_) regions.push_back(frame.region);
        return regions;
    }

    sources::SceneSource scene_{"ball", rig::sensor::FrameSize{16, 8}};
    std::unique_ptr<rig::Machine> session_;
    std::vector<rig::CameraFrame> frames_;
    std::vector<std::vector<uint8_t>> blocks_;
};

TEST_F(BufferRing, EachBlockLiesAtAnOffsetInsideARegionOfWholePages) {
    session_->Start();
    session_->Frames(1);
    ASSERT_EQ(frames_.size(), 1u);
    EXPECT_EQ(frames_[0].offset, rig::CAMERA_BLOCK_OFFSET);
    const RCRegion* region = host::FindRegion(frames_[0].region);
    ASSERT_NE(region, nullptr);
    // A 16 x 8 frame is 320 bytes of records, then 768 + 96 + 24 + 32 of its
    // layers: 1 240 bytes, with the 64 before it one page.
    EXPECT_EQ(blocks_[0].size(), 1240u);
    EXPECT_EQ(region->Size(), 4096u);
    EXPECT_EQ(BytesOf(0), blocks_[0]);
    // The object read it there: its first frame's three files are whole.
    EXPECT_EQ(testsupport::ReadFile(dir_.File("MS/OPEN-R/MW/DATA/P/LAYER_H.BMP")).size(), 438u);
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(BufferRing, AFrameTheObjectLetGoOfIsOverwrittenByALaterCapture) {
    session_->Start();
    session_->Frames(rig::CAMERA_BUFFERS + 1);
    ASSERT_EQ(frames_.size(), static_cast<size_t>(rig::CAMERA_BUFFERS + 1));
    const std::vector<SharedRegionId> regions = Regions();
    // Four buffers in turn, then the first again: the object answered its
    // frame, so it was free.
    for (int i = 0; i < rig::CAMERA_BUFFERS; ++i)
        for (int j = 0; j < i; ++j) EXPECT_NE(regions[i], regions[j]) << i << " " << j;
    EXPECT_EQ(regions[rig::CAMERA_BUFFERS], regions[0]);
    // Its bytes are the later frame's now, not the first's.
    ASSERT_NE(blocks_[0], blocks_[rig::CAMERA_BUFFERS]);
    EXPECT_EQ(BytesOf(0), blocks_[rig::CAMERA_BUFFERS]);
    EXPECT_TRUE(host::Current().Faults().empty());
}

TEST_F(BufferRing, ABufferTheObjectStillHoldsIsNeverTaken) {
    session_->Start();
    session_->Frames(2);
    session_->Stop();
    // Frames that reach the stopped object are held, unanswered: three,
    // then one more in the buffer the second frame had; then all four are
    // held and no frame can be captured.
    session_->Frames(5);
    ASSERT_EQ(frames_.size(), 6u);
    EXPECT_EQ(session_->Camera().BuffersFull(), 1);
    EXPECT_EQ(host::RegionsHeldByObservers(), 4u);
    const std::vector<SharedRegionId> regions = Regions();
    EXPECT_EQ(regions[4], regions[0]);
    EXPECT_EQ(regions[5], regions[1]);
    // Each held frame is as the camera sent it.
    for (size_t i = 2; i < 6; ++i) EXPECT_EQ(BytesOf(i), blocks_[i]) << "delivery " << i + 1;
    // A start answers them all, and the buffers are the camera's again.
    session_->Start();
    EXPECT_EQ(host::RegionsHeldByObservers(), 0u);
    session_->Frames(1);
    EXPECT_EQ(frames_.back().region, regions[2]);
    EXPECT_TRUE(host::Current().Faults().empty());
}

TEST_F(BufferRing, TheCameraGivesUpItsBuffersAtTheEndOfARun) {
    session_->Start();
    session_->Frames(3);
    EXPECT_EQ(host::RegionsAlive(), 3u);
    session_->Camera().ReleaseBuffers();
    EXPECT_EQ(host::RegionsAlive(), 0u);
}

}  // namespace
