// One frame to two observers: the camera's subject sends it to each that is
// ready, both get the same region, and the region lives until the last of
// them has answered, as a robot's shared memory is counted.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "host/Medium.h"
#include "host/Regions.h"
#include "host/ServiceManager.h"
#include "host/System.h"
#include "platform/NotifyEvent.h"
#include "platform/OObserver.h"
#include "tests/support/FbkBuilder.h"
#include "tests/support/ObjectOnHost.h"

namespace {

using host::System;

// A second observer of the camera, on the host, that holds each frame until
// told to answer it.
class HoldingObserver : public host::HostObject {
  public:
    static const ObjectId OID = 0x2C3D4E5F;
    static const Selector CONNECT = 1;
    static const Selector NOTIFY = 2;

    HoldingObserver() {
        host::Current().AddObject(OID, this);
        observer.SetNotify(ServiceEntry{OID, NOTIFY});
        host::Current().Services().Register(ServiceEntry{OID, CONNECT},
                                                  "Holder.Image.OFbkImageVectorData.O");
    }
    ~HoldingObserver() override { host::Current().RemoveObject(OID); }
    void Receive(Selector selector, const void* message) override {
        if (selector == CONNECT) {
            observer.ConnectHandler(message, oSUCCESS);
        } else if (observer.NotifyHandler(message, &event) == oSUCCESS) {
            ++notifications;
        }
    }

    OObserver observer;
    NotifyEvent event;
    int notifications = 0;
};

// vedrolux and the holder, both connected to the camera, on a fresh medium.
class SharedFrame : public testsupport::ObjectOnHost {
  protected:
    void SetUp() override {
        ObjectOnHost::SetUp();
        host::SetMediumDirectory(dir_.File("MS"));
        std::string error;
        ASSERT_TRUE(host::PrepareMedium(&error)) << error;
        host::Current().Services().SetConnections(
            {{rig::CAMERA_IMAGE_SERVICE, "Vedrolux.Image.OFbkImageVectorData.O", "test:1"},
             {rig::CAMERA_IMAGE_SERVICE, "Holder.Image.OFbkImageVectorData.O", "test:2"}});
    }

    testsupport::ScratchDir dir_;
    HoldingObserver holder;
};

TEST_F(SharedFrame, OneRegionForBothObserversLivesUntilBothHaveAnswered) {
    frames_.Add(testsupport::FbkBuilder::Standard(16, 8, 1).Bytes());
    Boot();
    ASSERT_EQ(host::Current().Services().Connected(), 2);
    ASSERT_EQ(session_->Camera().Subject().NumberOfObservers(), 2);
    // Both ready before the camera may send: the frame goes to each.
    holder.observer.SendReadyToAll(READY_ON);
    session_->Start();
    session_->Frames(1);

    ASSERT_EQ(session_->Camera().Delivered(), 1);
    ASSERT_EQ(holder.notifications, 1);
    const SharedRegionId sent = session_->Camera().LastDelivered().region;
    ASSERT_NE(holder.event.items[0], nullptr);
    EXPECT_EQ(holder.event.items[0]->Id(), sent);
    // vedrolux has handled the frame and answered; the holder has not.
    EXPECT_EQ(TakeConsole(),
              "SAVE LAYER_H.BMP ... DONE\nSAVE LAYER_H.RAW ... DONE\nSAVE LAYER_HR.BMP ... DONE\n");
    EXPECT_EQ(session_->Camera().Acknowledged(testsupport::OBJECT_ID_UNDER_TEST), 1);
    EXPECT_EQ(session_->Camera().Acknowledged(HoldingObserver::OID), 0);
    RCRegion* region = host::FindRegion(sent);
    ASSERT_NE(region, nullptr) << "released before the holder answered";
    EXPECT_EQ(region->NumberOfReference(), 1);
    EXPECT_EQ(host::RegionsHeldByObservers(), 1u);
    EXPECT_NE(holder.event.ItemData(0), nullptr);

    // The last answer frees it.
    EXPECT_EQ(holder.observer.SendReady(READY_ON, holder.event.senderId), oSUCCESS);
    host::Current().RunUntilIdle();
    EXPECT_EQ(host::FindRegion(sent), nullptr);
    EXPECT_EQ(host::RegionsAlive(), 0u);
    EXPECT_EQ(session_->Camera().Acknowledged(HoldingObserver::OID), 1);
    EXPECT_EQ(session_->Camera().Acknowledged(), 2);
    EXPECT_TRUE(host::Current().Faults().empty());
}

// Each observer is sent a frame when it is ready: while the holder keeps
// the first, the next frames go to vedrolux alone.
TEST_F(SharedFrame, AnObserverNotReadyIsPassedOverUntilItAnswers) {
    for (uint32_t frame = 1; frame <= 4; ++frame)
        frames_.Add(testsupport::FbkBuilder::Standard(16, 8, frame).Bytes());
    Boot();
    holder.observer.SendReadyToAll(READY_ON);
    session_->Start();
    session_->Frames(3);
    EXPECT_EQ(session_->Camera().Delivered(), 3);
    EXPECT_EQ(session_->Handled(testsupport::OBJECT_ID_UNDER_TEST), 3);
    EXPECT_EQ(holder.notifications, 1);
    EXPECT_EQ(host::RegionsHeldByObservers(), 1u);
    // Its answer makes it ready again: the next frame goes to both.
    holder.observer.SendReady(READY_ON, holder.event.senderId);
    host::Current().RunUntilIdle();
    EXPECT_EQ(host::RegionsHeldByObservers(), 0u);
    session_->Frames(1);
    EXPECT_EQ(session_->Camera().Delivered(), 4);
    EXPECT_EQ(session_->Handled(testsupport::OBJECT_ID_UNDER_TEST), 4);
    EXPECT_EQ(holder.notifications, 2);
    EXPECT_EQ(session_->Camera().Acknowledged(HoldingObserver::OID), 1);
    EXPECT_EQ(session_->Camera().Acknowledged(testsupport::OBJECT_ID_UNDER_TEST), 4);
    EXPECT_TRUE(host::Current().Faults().empty());
}

}  // namespace
