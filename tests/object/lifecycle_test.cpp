// The object's entry table and lifecycle, driven through real messages.
#include <gtest/gtest.h>

#include "host/HostIds.h"
#include "host/Message.h"
#include "host/ServiceManager.h"
#include "host/System.h"
#include "platform/EntryTable.h"
#include "platform/OObserver.h"
#include "tests/support/FbkBuilder.h"
#include "tests/support/ObjectOnHost.h"

namespace {

using host::System;

const ObjectId ID = testsupport::OBJECT_ID_UNDER_TEST;

class Lifecycle : public testsupport::ObjectOnHost {
  protected:
    void ExpectAllReplies(size_t count) {
        const auto& replies = host::Current().Replies();
        ASSERT_EQ(replies.size(), count);
        for (const host::Reply& reply : replies) {
            EXPECT_EQ(reply.oid, ID);
            EXPECT_EQ(reply.word0, 2);
            EXPECT_EQ(reply.status, 0);
        }
    }
};

TEST_F(Lifecycle, TableHoldsEightPairsInSelectorOrderThenTheTerminator) {
    testsupport::LoadObjects({"vedrolux"});
    ASSERT_TRUE(host::Current().Loaded());
    ASSERT_EQ(host::Current().Objects()[0].pairs, 8);
    const EntryPair* table = host::Current().Objects()[0].table;
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(table[i].selector, i);
        EXPECT_NE(table[i].entry, nullptr);
    }
    EXPECT_EQ(table[8].selector, -1);
    EXPECT_EQ(table[8].entry, &StartupEntry);
}

TEST_F(Lifecycle, InitialiseRegistersBothServicesAndConnectsTheCamera) {
    Boot();
    ServiceEntry entry;
    ASSERT_TRUE(
        host::Current().Services().Find("Vedrolux.DummySubject.DoNotConnect.S", &entry));
    EXPECT_EQ(entry.oid, ID);
    EXPECT_EQ(entry.selector, 4);
    ASSERT_TRUE(
        host::Current().Services().Find("Vedrolux.Image.OFbkImageVectorData.O", &entry));
    EXPECT_EQ(entry.selector, 6);
    EXPECT_EQ(host::Current().Services().Connected(), 1);
    EXPECT_EQ(session_->Camera().Subject().NumberOfObservers(), 1);
    ExpectAllReplies(1);
    EXPECT_TRUE(host::Current().Faults().empty());
}

TEST_F(Lifecycle, StopBeforeAnyStartSendsReadyOffAndRepliesZero) {
    frames_.Add(testsupport::FbkBuilder::Standard(16, 8).Bytes());
    Boot();
    session_->Stop();
    ExpectAllReplies(2);
    EXPECT_EQ(session_->Camera().ReadyOffReceived(), 1);
    EXPECT_EQ(session_->Camera().ReadyOnReceived(), 0);
    // The camera was told not to send: an allowed frame stays unsent.
    session_->Camera().Allow(1);
    host::Current().RunUntilIdle();
    EXPECT_EQ(session_->Camera().Delivered(), 0);
    EXPECT_TRUE(host::Current().Faults().empty());
}

TEST_F(Lifecycle, TwoStartsSendReadyOnTwiceAndStartIsIdempotent) {
    for (int i = 0; i < 3; ++i) frames_.Add(testsupport::FbkBuilder::Standard(16, 8).Bytes());
    Boot();
    session_->Start();
    session_->Start();
    ExpectAllReplies(3);
    EXPECT_EQ(session_->Camera().ReadyOnReceived(), 2);
    // Each READY_ON lets the camera send one frame; none was allowed yet, so
    // the observer is simply ready. One frame allowed is one frame delivered
    // and answered.
    session_->Frames(1);
    EXPECT_EQ(session_->Camera().Delivered(), 1);
    EXPECT_EQ(session_->Camera().Acknowledged(), 1);
    EXPECT_TRUE(host::Current().Faults().empty());
}

TEST_F(Lifecycle, StartWithNothingConnectedSendsNothingAndRepliesZero) {
    host::Current().Services().SetConnections({});
    frames_.Add(testsupport::FbkBuilder::Standard(16, 8).Bytes());
    Boot();
    session_->Start();
    session_->Frames(1);
    EXPECT_EQ(session_->Camera().Delivered(), 0);
    EXPECT_EQ(session_->Camera().ReadyOnReceived(), 0);
    ExpectAllReplies(2);
    EXPECT_TRUE(host::Current().Faults().empty());
}

// A control message as the platform writes it: its words in the CPU's own
// byte order, the sender's id at bytes 8 to 11.
std::vector<uint8_t> ControlMessageFrom(ObjectId sender) {
    return host::MessageBuilder(4, host::MESSAGE_CONNECT, sender).Word(0x77).Word(9).Word(0).Take();
}

TEST_F(Lifecycle, ControlMessageFromTheObjectItselfReturnsWithoutFinishEntry) {
    // Every byte of the object's id in tests is non-zero and the bytes
    // differ, so that an id read with a byte left out or in the other byte
    // order is not the object's.
    const ObjectId own = ID;
    for (int shift = 0; shift < 32; shift += 8) {
        ASSERT_NE((static_cast<uint32_t>(own) >> shift) & 0xff, 0u) << "byte " << shift / 8;
    }
    Boot();
    std::vector<uint8_t> message = ControlMessageFrom(own);
    EXPECT_EQ(host::Current().CallEntryDirectly(ID, message.data()), 0);
}

TEST_F(Lifecycle, ControlMessageFromAnotherObjectEndsWithOneFinishEntry) {
    Boot();
    const uint32_t own = static_cast<uint32_t>(ID);
    // Other objects whose ids differ from the object's in one byte only, and
    // the object's id with its bytes the other way round.
    const struct {
        const char* name;
        uint32_t sender;
    } others[] = {
        {"lowest byte one higher", own + 0x00000001},
        {"second byte one higher", own + 0x00000100},
        {"third byte one higher", own + 0x00010000},
        {"highest byte one higher", own + 0x01000000},
        {"bytes reversed", __builtin_bswap32(own)},
        {"the service manager", static_cast<uint32_t>(host::OBJECT_ID_SERVICE_MANAGER)},
    };
    for (const auto& other : others) {
        SCOPED_TRACE(other.name);
        std::vector<uint8_t> message = ControlMessageFrom(static_cast<ObjectId>(other.sender));
        EXPECT_EQ(host::Current().CallEntryDirectly(ID, message.data()), 1);
    }
    // Delivered by the system, it ends with exactly one FinishEntry.
    host::Current().Post(ID,
                            ControlMessageFrom(host::OBJECT_ID_SERVICE_MANAGER));
    host::Current().RunUntilIdle();
    EXPECT_TRUE(host::Current().Faults().empty());
}

// Selector 9 is in no pair of the table: called directly it runs nothing,
// delivered it is a fault the system names on one line of its own.
TEST_F(Lifecycle, AMessageToASelectorOutsideTheTableIsAFaultNotACall) {
    Boot();
    std::vector<uint8_t> stray =
        host::MessageBuilder(9, host::MESSAGE_CONNECT, host::OBJECT_ID_SERVICE_MANAGER)
            .Word(0)
            .Take();
    EXPECT_EQ(host::Current().CallEntryDirectly(ID, stray.data()), -1);
    const size_t faults = host::Current().Faults().size();
    ::testing::internal::CaptureStderr();
    host::Current().Post(ID, stray);
    host::Current().RunUntilIdle();
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(host::Current().Faults().size(), faults + 1);
    EXPECT_EQ(said, "host: " + host::Current().Faults().back() + "\n");
    EXPECT_EQ(host::Current().Faults().back(),
              "message to selector 9 of vedrolux, which has no such entry");
}

TEST_F(Lifecycle, DestroyRemovesTheObjectsServices) {
    Boot();
    session_->Destroy();
    ServiceEntry entry;
    EXPECT_FALSE(
        host::Current().Services().Find("Vedrolux.DummySubject.DoNotConnect.S", &entry));
    EXPECT_FALSE(
        host::Current().Services().Find("Vedrolux.Image.OFbkImageVectorData.O", &entry));
    EXPECT_TRUE(host::Current().Services().Find(rig::CAMERA_IMAGE_SERVICE, &entry));
    ExpectAllReplies(2);
}

// An object of the host that observes the object's dummy subject: nothing is
// meant to connect to it, but a connection the service manager makes works.
class DummySubjectObserver : public host::HostObject {
  public:
    static const ObjectId OID = 0x00000020;
    static const Selector CONNECT = 1;
    static const Selector NOTIFY = 2;

    DummySubjectObserver() {
        ServiceEntry notify = {OID, NOTIFY};
        observer.SetNotify(notify);
    }
    void Receive(Selector selector, const void* message) override {
        if (selector == CONNECT) {
            observer.ConnectHandler(message, oSUCCESS);
        } else {
            ++notifications;
        }
    }

    OObserver observer;
    int notifications = 0;
};

TEST_F(Lifecycle, ReadinessToTheDummySubjectReachesItsReadyEntryAndNothingElse) {
    DummySubjectObserver peer;
    host::Current().AddObject(DummySubjectObserver::OID, &peer);
    ServiceEntry service = {DummySubjectObserver::OID, DummySubjectObserver::CONNECT};
    ASSERT_EQ(host::Current().Services().Register(service, "Peer.Ready.Probe.O"), oSUCCESS);
    host::Current().Services().SetConnections(
        {{rig::CAMERA_IMAGE_SERVICE, "Vedrolux.Image.OFbkImageVectorData.O", "test:1"},
         {"Vedrolux.DummySubject.DoNotConnect.S", "Peer.Ready.Probe.O", "test:2"}});
    Boot();
    ASSERT_EQ(host::Current().Services().Connected(), 2);
    TakeConsole();
    TakeLog();
    const int64_t delivered = host::Current().DeliveredToObject();
    const size_t replies = host::Current().Replies().size();

    EXPECT_EQ(peer.observer.SendReadyToAll(READY_ON), oSUCCESS);
    host::Current().RunUntilIdle();
    // One message, taken by the ready entry (selector 5) with one FinishEntry:
    // any other entry would refuse a ready message with a line of its own.
    EXPECT_EQ(host::Current().DeliveredToObject(), delivered + 1);
    EXPECT_TRUE(host::Current().Faults().empty());
    // No lifecycle entry ran: nothing was replied.
    EXPECT_EQ(host::Current().Replies().size(), replies);
    EXPECT_EQ(TakeConsole(), "");
    EXPECT_EQ(TakeLog(), "");
    EXPECT_EQ(peer.notifications, 0);
    host::Current().RemoveObject(DummySubjectObserver::OID);
}

}  // namespace
