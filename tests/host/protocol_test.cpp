// The ready/notify round trip between the emulated camera and the object.
#include <gtest/gtest.h>

#include "host/Regions.h"
#include "host/System.h"
#include "tests/support/FbkBuilder.h"
#include "tests/support/ObjectOnHost.h"

namespace {

using host::System;

class Protocol : public testsupport::ObjectOnHost {
  protected:
    void AddFrames(int count) {
        for (int i = 0; i < count; ++i)
            frames_.Add(testsupport::FbkBuilder::Standard(16, 8, i + 1).Bytes());
    }
};

TEST_F(Protocol, OneFramePerReadyOnEachWithOneFinishEntryAndNoRegionLeft) {
    AddFrames(5);
    Boot();
    session_->Start();
    int64_t before = host::Current().DeliveredToObject();
    session_->Frames(3);
    EXPECT_EQ(session_->Camera().Delivered(), 3);
    EXPECT_EQ(session_->Camera().Acknowledged(), 3);
    // Three notify messages, each delivered to its entry and finished once.
    EXPECT_EQ(host::Current().DeliveredToObject() - before, 3);
    EXPECT_TRUE(host::Current().Faults().empty());
    // The observer released each region when it sent readiness.
    EXPECT_EQ(host::RegionsAlive(), 0u);
}

TEST_F(Protocol, NothingIsSentAfterReadyOff) {
    AddFrames(4);
    Boot();
    session_->Start();
    session_->Frames(1);
    session_->Stop();
    session_->Camera().Allow(2);
    host::Current().RunUntilIdle();
    EXPECT_EQ(session_->Camera().Delivered(), 1);
    // A new start lets it send again.
    session_->Camera().Allow(0);
    session_->Start();
    session_->Frames(1);
    EXPECT_EQ(session_->Camera().Delivered(), 2);
    EXPECT_EQ(host::RegionsAlive(), 0u);
}

TEST_F(Protocol, AFrameOnItsWayWhileStoppedIsIgnoredAndItsRegionReleasedOnTheNextReady) {
    AddFrames(3);
    Boot();
    session_->Start();
    session_->Frames(1);
    session_->Stop();
    session_->Frames(1);
    // Ignored, so not acknowledged; the observer still holds its region.
    EXPECT_EQ(session_->Camera().Delivered(), 2);
    EXPECT_EQ(session_->Camera().Acknowledged(), 1);
    EXPECT_EQ(host::RegionsAlive(), 1u);
    // Readiness to the camera releases what the observer held from it.
    session_->Start();
    EXPECT_EQ(host::RegionsAlive(), 0u);
    EXPECT_TRUE(host::Current().Faults().empty());
}

// Before the first start the object is as stopped as after a stop: the
// frames reach it, it ignores them, and the next start gets the next block.
TEST_F(Protocol, FramesBeforeTheFirstStartAreDeliveredAndIgnored) {
    AddFrames(3);
    Boot();
    session_->Frames(2);
    EXPECT_EQ(session_->Camera().Delivered(), 2);
    EXPECT_EQ(session_->Camera().Acknowledged(), 0);
    EXPECT_EQ(session_->Handled(), 0);
    EXPECT_EQ(host::RegionsAlive(), 2u);
    session_->Start();
    EXPECT_EQ(host::RegionsAlive(), 0u);
    session_->Frames(1);
    EXPECT_EQ(session_->Camera().Delivered(), 3);
    EXPECT_EQ(session_->Camera().LastDelivered().delivery, 3);
    EXPECT_EQ(session_->Camera().Acknowledged(), 1);
    EXPECT_EQ(session_->Handled(), 1);
    EXPECT_TRUE(host::Current().Faults().empty());
}

}  // namespace
