// Subjects and observers of the host's own devices, connected by the service
// manager from a table: who is connected, where a notification goes and
// what becomes of the regions it carries.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/Message.h"
#include "host/Regions.h"
#include "host/ServiceManager.h"
#include "host/System.h"
#include "platform/NotifyEvent.h"
#include "platform/OObserver.h"
#include "platform/OSubject.h"
#include "platform/RCRegion.h"
#include "tests/support/ObjectOnHost.h"

namespace {

using host::ServiceManager;
using host::System;

const char* const SUBJECT = "Test.Frames.Block.S";

// A device with one subject.
class SubjectDevice : public host::HostObject {
  public:
    static const ObjectId OID = 0x5A6B7C01;
    static const Selector CONTROL = 4;
    static const Selector READY = 5;

    SubjectDevice() : subject(new OSubject) {
        System::Instance().AddObject(OID, this);
        subject->SetReadyEntry(ServiceEntry{OID, READY});
        ServiceManager::Instance().Register(ServiceEntry{OID, CONTROL}, SUBJECT);
    }
    ~SubjectDevice() override { System::Instance().RemoveObject(OID); }
    void Receive(Selector selector, const void* message) override {
        if (selector == CONTROL) subject->ControlHandler(message, oSUCCESS);
        if (selector == READY) subject->ReadyHandler(message);
    }
    // Sends one notification to every observer, of an item in a region of
    // each size, each item `offset` bytes further into its region.
    void Notify(const std::vector<size_t>& sizes, size_t offset = 0) {
        for (size_t i = 0; i < sizes.size(); ++i) {
            RCRegion* region = new RCRegion(sizes[i]);
            host::SetNextItemOffset(i * offset);
            subject->SetData(region);
            region->RemoveReference();
        }
        subject->NotifyAllObservers();
    }

    std::unique_ptr<OSubject> subject;
};

// A device with one observer, which notes every notification and, unless
// told to hold them, answers each at once.
class ObserverDevice : public host::HostObject {
  public:
    static const Selector NOTIFY = 9;

    ObserverDevice(ObjectId oid, Selector connect, const std::string& service) : oid_(oid) {
        System::Instance().AddObject(oid, this);
        observer.SetNotify(ServiceEntry{oid, NOTIFY});
        ServiceManager::Instance().Register(ServiceEntry{oid, connect}, service);
        connect_ = connect;
    }
    ~ObserverDevice() override { System::Instance().RemoveObject(oid_); }
    void Receive(Selector selector, const void* message) override {
        if (selector == connect_) {
            observer.ConnectHandler(message, oSUCCESS);
            return;
        }
        // Taken by where it came, not by what it asks for.
        selectors.push_back(selector);
        if (release) {
            host::ReleaseNotifyItems(message);
            return;
        }
        NotifyEvent event;
        if (observer.NotifyHandler(message, &event) != oSUCCESS) return;
        std::string taken;
        for (int i = 0; i < event.itemCount; ++i)
            taken += (i == 0 ? "" : " ") + std::to_string(event.RCData(i)->Size()) + "+" +
                     std::to_string(event.itemOffsets[i]);
        items.push_back(taken);
        observer.SendReady(READY_ON, event.senderId);
    }

    OObserver observer;
    // The selector each notification came to, and the items of each taken:
    // "SIZE+OFFSET" of each, its region's size and where it starts.
    std::vector<Selector> selectors;
    std::vector<std::string> items;
    // Let a notification go as one never delivered is let go.
    bool release = false;

  private:
    ObjectId oid_;
    Selector connect_;
};

class SubjectObserver : public testsupport::HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        faults_ = System::Instance().Faults().size();
        subject_.reset(new SubjectDevice);
    }
    void TearDown() override {
        // Their services and connections undone before they go.
        for (ObjectId oid : {SubjectDevice::OID, FIRST, SECOND})
            ServiceManager::Instance().RemoveEntriesOf(oid);
        System::Instance().RunUntilIdle();
        observers_.clear();
        subject_.reset();
        EXPECT_EQ(host::RegionsAlive(), 0u);
        EXPECT_EQ(System::Instance().Faults().size(), faults_);
        HostTest::TearDown();
    }
    ObserverDevice& Add(ObjectId oid, Selector connect, const std::string& service) {
        observers_.emplace_back(new ObserverDevice(oid, connect, service));
        return *observers_.back();
    }
    void Connect(const std::vector<host::Connection>& table) {
        ServiceManager::Instance().SetConnections(table);
        ServiceManager::Instance().ConnectAll();
        System::Instance().RunUntilIdle();
    }

    static const ObjectId FIRST = 0x5A6B7C02;
    static const ObjectId SECOND = 0x5A6B7C03;
    size_t faults_ = 0;
    std::unique_ptr<SubjectDevice> subject_;
    std::vector<std::unique_ptr<ObserverDevice>> observers_;
};

TEST_F(SubjectObserver, TwoObserversOfOneConnectSelectorAreBothConnected) {
    ObserverDevice& first = Add(FIRST, 3, "First.Frames.Block.O");
    ObserverDevice& second = Add(SECOND, 3, "Second.Frames.Block.O");
    Connect({{SUBJECT, "First.Frames.Block.O", "t:1"}, {SUBJECT, "Second.Frames.Block.O", "t:2"}});
    EXPECT_EQ(ServiceManager::Instance().Connected(), 2);
    EXPECT_EQ(subject_->subject->NumberOfObservers(), 2);
    subject_->Notify({16});
    System::Instance().RunUntilIdle();
    EXPECT_EQ(first.items, std::vector<std::string>{"16+0"});
    EXPECT_EQ(second.items, std::vector<std::string>{"16+0"});
}

// A table cannot name one connection twice, but the manager can be given it
// so: the second is the same connection, not a second observer.
TEST_F(SubjectObserver, AConnectionGivenTwiceIsOneObserver) {
    ObserverDevice& first = Add(FIRST, 3, "First.Frames.Block.O");
    Connect({{SUBJECT, "First.Frames.Block.O", "t:1"}, {SUBJECT, "First.Frames.Block.O", "t:2"}});
    EXPECT_EQ(subject_->subject->NumberOfObservers(), 1);
    subject_->Notify({16});
    System::Instance().RunUntilIdle();
    EXPECT_EQ(first.items, std::vector<std::string>{"16+0"});
    // The observer has one subject to tell it is ready.
    EXPECT_EQ(first.observer.SendReadyToAll(READY_ON), oSUCCESS);
    EXPECT_EQ(System::Instance().Pending(), 1u);
    System::Instance().RunUntilIdle();
    subject_->Notify({16});
    System::Instance().RunUntilIdle();
    EXPECT_EQ(first.items, (std::vector<std::string>{"16+0", "16+0"}));
}

// The readiness an observer sends says where it takes notifications: one
// that changed it since it connected gets the next one there.
TEST_F(SubjectObserver, ANotificationGoesToTheEntryTheLastReadinessNamed) {
    ObserverDevice& first = Add(FIRST, 3, "First.Frames.Block.O");
    Connect({{SUBJECT, "First.Frames.Block.O", "t:1"}});
    const Selector moved = ObserverDevice::NOTIFY + 1;
    System::Instance().Post(SubjectDevice::OID,
                            host::MessageBuilder(SubjectDevice::READY, READY_ON, FIRST)
                                .Word(moved)
                                .Word(3)
                                .Take());
    System::Instance().RunUntilIdle();
    subject_->subject->NotifyObservers();
    System::Instance().RunUntilIdle();
    EXPECT_EQ(first.selectors, std::vector<Selector>{moved});
}

// Each item is taken from its own region at its own offset, and every
// item's region is let go, whether the observer answers the notification
// or it is let go undelivered.
class TwoItems : public SubjectObserver, public ::testing::WithParamInterface<bool> {};

TEST_P(TwoItems, BothRegionsAreLetGo) {
    ObserverDevice& first = Add(FIRST, 3, "First.Frames.Block.O");
    first.release = GetParam();
    Connect({{SUBJECT, "First.Frames.Block.O", "t:1"}});
    subject_->Notify({16, 24}, 8);
    System::Instance().RunUntilIdle();
    EXPECT_EQ(first.selectors.size(), 1u);
    EXPECT_EQ(first.items, GetParam() ? std::vector<std::string>{}
                                      : std::vector<std::string>{"16+0 24+8"});
    EXPECT_EQ(host::RegionsAlive(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Notifications, TwoItems, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Undelivered" : "Answered");
                         });

}  // namespace
