// The frame handler on notifications the camera would not send: several
// items, no item.
#include <gtest/gtest.h>

#include <cstring>

#include "host/Medium.h"
#include "host/Message.h"
#include "host/Regions.h"
#include "host/System.h"
#include "tests/support/FbkBuilder.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

namespace {

using host::System;

class NotifyImageOnHost : public testsupport::ObjectOnHost {
  protected:
    void SetUp() override {
        ObjectOnHost::SetUp();
        host::SetMediumDirectory(medium_.Path());
        std::string error;
        ASSERT_TRUE(host::PrepareMedium(&error)) << error;
        Boot();
        session_->Start();
    }
    // A region holding the block, with the one reference the caller owns.
    static RCRegion* Region(const std::vector<uint8_t>& bytes) {
        RCRegion* region = new RCRegion(bytes.size());
        std::memcpy(region->Base(), bytes.data(), bytes.size());
        return region;
    }
    std::string Data(const std::string& name) {
        return medium_.Path() + "/OPEN-R/MW/DATA/P/" + name;
    }
    testsupport::ScratchDir medium_;
};

TEST_F(NotifyImageOnHost, OnlyTheFirstOfTwoItemsIsReadAndReadinessGoesOnce) {
    testsupport::FbkBuilder first = testsupport::FbkBuilder::Standard(16, 8, 1);
    // The second item is not a block at all: reading it would fail.
    std::vector<uint8_t> second(8, 0xFF);
    RCRegion* a = Region(first.Bytes());
    RCRegion* b = Region(second);
    OSubject& camera = session_->Camera().Subject();
    camera.SetData(a);
    camera.SetData(b);
    a->RemoveReference();
    b->RemoveReference();
    int64_t readyBefore = session_->Camera().ReadyOnReceived();
    camera.NotifyObservers();
    System::Instance().RunUntilIdle();
    EXPECT_EQ(session_->Camera().ReadyOnReceived(), readyBefore + 1);

    EXPECT_EQ(TakeConsole(),
              "SAVE LAYER_H.BMP ... DONE\nSAVE LAYER_H.RAW ... DONE\nSAVE LAYER_HR.BMP ... DONE\n");
    EXPECT_EQ(TakeLog(), "");
    EXPECT_TRUE(testsupport::FileExists(Data("LAYER_H.RAW")));
    // Readiness released both regions.
    EXPECT_EQ(host::RegionsAlive(), 0u);
    EXPECT_TRUE(camera.IsAnyReady());
}

TEST_F(NotifyImageOnHost, ANotificationWithNoItemLogsOneLineKeepsTheStepAndStillAnswers) {
    OSubject& camera = session_->Camera().Subject();
    camera.NotifyObservers();  // nothing set: a notify message with no item
    System::Instance().RunUntilIdle();
    EXPECT_EQ(TakeConsole(), "");
    EXPECT_EQ(TakeLog(),
              "[oid:00000100,prio:1] Vedrolux::NotifyImage() : NotifyEvent::ItemData() FAILED, "
              "items 0\n");
    EXPECT_TRUE(camera.IsAnyReady()) << "readiness must follow an unusable notification";

    // The schedule did not move: the next real frame is the first.
    frames_.Add(testsupport::FbkBuilder::Standard(16, 8, 2).Bytes());
    session_->Frames(1);
    EXPECT_EQ(TakeConsole(),
              "SAVE LAYER_H.BMP ... DONE\nSAVE LAYER_H.RAW ... DONE\nSAVE LAYER_HR.BMP ... DONE\n");
    EXPECT_EQ(host::RegionsAlive(), 0u);
}

TEST_F(NotifyImageOnHost, WhileStoppedANotificationIsIgnoredWithoutReadiness) {
    session_->Stop();
    frames_.Add(testsupport::FbkBuilder::Standard(16, 8, 3).Bytes());
    session_->Frames(1);
    EXPECT_EQ(TakeConsole(), "");
    EXPECT_EQ(TakeLog(), "");
    EXPECT_FALSE(session_->Camera().Subject().IsAnyReady());
    EXPECT_TRUE(testsupport::ListFiles(medium_.Path() + "/OPEN-R/MW/DATA/P").empty());
}

}  // namespace
