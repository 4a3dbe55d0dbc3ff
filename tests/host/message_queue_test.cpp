// One queue ordered by simulated time: what comes when, destroy as the end
// of delivery, and the platform handlers' report of a message of the wrong
// kind on each of the object's subject and observer entries.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/Clock.h"
#include "host/HostIds.h"
#include "host/Medium.h"
#include "host/Message.h"
#include "host/Regions.h"
#include "host/ServiceManager.h"
#include "host/System.h"
#include "rig/FrameTimes.h"
#include "tests/support/FbkBuilder.h"
#include "tests/support/ObjectOnHost.h"

namespace {

using host::Clock;
using host::MessageBuilder;
using host::SimTime;
using host::System;

// A host object that notes what reaches it and when.
class Recipient : public host::HostObject {
  public:
    static const ObjectId ID = 0x7001;
    Recipient() { host::Current().AddObject(ID, this); }
    ~Recipient() override { host::Current().RemoveObject(ID); }
    void Receive(Selector, const void* message) override {
        got.push_back({host::MessageReader(message).Kind(), host::Current().Clock().Now()});
    }
    std::vector<std::pair<int32_t, SimTime>> got;
};

class MessageQueue : public testsupport::HostTest {};

TEST_F(MessageQueue, MessagesComeInTheOrderOfTheirTimesThoseOfOneTimeAsPosted) {
    Recipient recipient;
    System& system = host::Current();
    system.PostAt(30000, Recipient::ID, MessageBuilder(0, 1, 0).Take());
    system.PostAt(10000, Recipient::ID, MessageBuilder(0, 2, 0).Take());
    system.PostAt(20000, Recipient::ID, MessageBuilder(0, 3, 0).Take());
    system.PostAt(10000, Recipient::ID, MessageBuilder(0, 4, 0).Take());
    system.Post(Recipient::ID, MessageBuilder(0, 5, 0).Take());  // now: 0
    system.RunUntil(20000);
    EXPECT_EQ(recipient.got, (std::vector<std::pair<int32_t, SimTime>>{
                                 {5, 0}, {2, 10000}, {4, 10000}, {3, 20000}}));
    EXPECT_EQ(system.Pending(), 1u);
    system.RunUntilIdle();
    EXPECT_EQ(recipient.got.back(), (std::pair<int32_t, SimTime>{1, 30000}));
    // A message posted for a time that has passed waits for nothing.
    host::Current().Clock().Charge(5000);
    system.PostAt(100, Recipient::ID, MessageBuilder(0, 6, 0).Take());
    system.RunUntilIdle();
    EXPECT_EQ(recipient.got.back(), (std::pair<int32_t, SimTime>{6, 35000}));
}

class Delivery : public testsupport::ObjectOnHost {
  protected:
    void AddFrames(int count) {
        for (int i = 0; i < count; ++i)
            frames_.Add(testsupport::FbkBuilder::Standard(16, 8, i + 1).Bytes());
    }
};

TEST_F(Delivery, ARecordingGoesBlockAfterBlockAtTheFrameTimes) {
    AddFrames(3);
    Boot();
    session_->Start();
    session_->Frames(3);
    EXPECT_EQ(session_->Camera().Delivered(), 3);
    EXPECT_EQ(session_->Camera().Lost(), 0);
    // Block 1's files take 60 ms + 2 796 bytes at 500 000 bytes/s + 1 ms:
    // ready again at 99.926 ms, so block 2 goes at frame 3's time, 100 ms;
    // its one file ends at 121.300 ms, so block 3 goes at 133.334 ms.
    EXPECT_EQ(session_->Camera().LastDelivered().frame, 4);
    EXPECT_EQ(session_->Camera().LastDelivered().captured, rig::FrameTime(4));
    EXPECT_EQ(session_->Camera().LastDelivered().delivered, rig::FrameTime(4));
}

TEST_F(Delivery, AStopBeforeTheFrameOnItsWayReachesTheObjectFirst) {
    AddFrames(3);
    Boot();
    session_->Start();
    session_->Frames(1);
    // Readiness at 99.926 ms asks for the frame of 100 ms; the stop scripted
    // at 99.950 ms comes before it, so the object meets it stopped.
    session_->Until(99950);
    session_->Stop();
    session_->Finish();
    EXPECT_EQ(session_->Camera().Delivered(), 2);
    EXPECT_EQ(session_->Handled(), 1);
    EXPECT_EQ(session_->Camera().Acknowledged(), 1);
    // Ignored and so not answered: its region is the observer's until the
    // next readiness.
    EXPECT_EQ(host::RegionsAlive(), 1u);
    EXPECT_EQ(host::RegionsHeldByObservers(), 1u);
    EXPECT_EQ(TakeConsole(), "SAVE LAYER_H.BMP ... DONE\nSAVE LAYER_H.RAW ... DONE\n"
                             "SAVE LAYER_HR.BMP ... DONE\n");
    EXPECT_TRUE(host::Current().Faults().empty());
}

TEST_F(Delivery, AStopAfterTheFrameWaitsBehindIt) {
    AddFrames(3);
    Boot();
    session_->Start();
    session_->Frames(1);
    // The frame of 100 ms is handled first; the stop of 100.5 ms reaches the
    // object when that frame's files are done.
    session_->Until(100500);
    session_->Stop();
    session_->Finish();
    EXPECT_EQ(session_->Handled(), 2);
    EXPECT_FALSE(session_->Started());
    EXPECT_GT(host::Current().Clock().Now(), 100500);
    EXPECT_TRUE(host::Current().Faults().empty());
}

TEST_F(Delivery, DestroyEndsDelivery) {
    AddFrames(4);
    Boot();
    session_->Start();
    session_->Frames(1);
    ServiceEntry entry;
    ASSERT_TRUE(host::Current().Services().Find("Vedrolux.Image.OFbkImageVectorData.O",
                                                      &entry));
    // A frame on its way when destroy comes is never delivered.
    session_->Until(99950);
    session_->Destroy();
    session_->Finish();
    EXPECT_FALSE(host::Current().Services().Find("Vedrolux.Image.OFbkImageVectorData.O",
                                                       &entry));
    EXPECT_FALSE(host::Current().Services().Find("Vedrolux.DummySubject.DoNotConnect.S",
                                                       &entry));
    EXPECT_EQ(session_->Camera().Subject().NumberOfObservers(), 0);
    EXPECT_EQ(session_->Camera().Delivered(), 1);
    EXPECT_EQ(host::Current().DroppedAfterDestroy(), 1);
    // Nothing holds the dropped frame's region.
    EXPECT_EQ(host::RegionsAlive(), 0u);
    // Frames asked for now go nowhere.
    const int64_t delivered = host::Current().DeliveredToObject();
    session_->Frames(2);
    EXPECT_FALSE(session_->Camera().SendUnasked());
    EXPECT_EQ(host::Current().DeliveredToObject(), delivered);
    EXPECT_TRUE(host::Current().Faults().empty());
}

struct WrongKindCase {
    const char* name;
    Selector selector;
    const char* line;
};

// The lines without the prefix of the object's identifier.
const WrongKindCase WRONG_KINDS[] = {
    {"control", 4,
     "OSubject::ControlHandler() : message of kind 99 is not a connect or "
     "disconnect request\n"},
    {"ready", 5,
     "OSubject::ReadyHandler() : message of kind 99 is not READY_ON or "
     "READY_OFF\n"},
    {"connect", 6,
     "OObserver::ConnectHandler() : message of kind 99 is not a connect or "
     "disconnect request\n"},
    {"notify", 7,
     "OObserver::NotifyHandler() : message of kind 99 is not a "
     "notification\n"},
};

class WrongKind : public testsupport::ObjectOnHost,
                  public ::testing::WithParamInterface<WrongKindCase> {};

TEST_P(WrongKind, TheHandlerLogsOneLineAndNothingChanges) {
    const WrongKindCase& c = GetParam();
    testsupport::ScratchDir dir;
    host::SetMediumDirectory(dir.File("MS"));
    std::string error;
    ASSERT_TRUE(host::PrepareMedium(&error)) << error;
    frames_.Add(testsupport::FbkBuilder::Standard(16, 8, 1).Bytes());
    Boot();
    TakeLog();
    System& system = host::Current();
    const int64_t before = system.DeliveredToObject();
    // Words a connect, ready or notify message would carry.
    system.Post(testsupport::OBJECT_ID_UNDER_TEST,
                MessageBuilder(c.selector, 99, rig::OBJECT_ID_CAMERA)
                    .Word(rig::OBJECT_ID_CAMERA)
                    .Word(1)
                    .Word(0)
                    .Take());
    system.RunUntilIdle();
    EXPECT_EQ(TakeLog(), testsupport::LogPrefix() + c.line);
    EXPECT_EQ(system.DeliveredToObject(), before + 1);
    EXPECT_TRUE(system.Faults().empty());
    // The connection stands and frames still flow.
    EXPECT_EQ(session_->Camera().Subject().NumberOfObservers(), 1);
    session_->Start();
    session_->Frames(1);
    EXPECT_EQ(session_->Camera().Acknowledged(), 1);
    EXPECT_EQ(TakeLog(), "");
    host::SetMediumDirectory(host::DEFAULT_MEDIUM_DIRECTORY);
}

std::string WrongKindName(const ::testing::TestParamInfo<WrongKindCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Selectors4To7, WrongKind, ::testing::ValuesIn(WRONG_KINDS),
                         WrongKindName);

}  // namespace
