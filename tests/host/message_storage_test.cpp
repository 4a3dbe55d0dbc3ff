// Messages built in the storage of messages delivered before carry their
// own words only, byte for byte.
#include <gtest/gtest.h>

#include <vector>

#include "host/Message.h"
#include "host/MessageStorage.h"
#include "host/System.h"
#include "tests/support/Bytes.h"
#include "tests/support/ObjectOnHost.h"

namespace {

using host::MessageBuilder;
using host::System;

// Keeps a copy of each message's header and payload as it arrives.
class Copier : public host::HostObject {
  public:
    static const ObjectId ID = 0x7002;
    Copier() { host::Current().AddObject(ID, this); }
    ~Copier() override { host::Current().RemoveObject(ID); }
    void Receive(Selector, const void* message) override {
        const uint8_t* bytes = static_cast<const uint8_t*>(message);
        const size_t size = 4 * (host::MESSAGE_HEADER_WORDS +
                                 static_cast<size_t>(host::MessageReader(message).PayloadWords()));
        got.emplace_back(bytes, bytes + size);
    }
    std::vector<std::vector<uint8_t>> got;
};

class MessageStorage : public testsupport::HostTest {};

// Selector 3, kind 4, sender 5, one payload word -1: its words in the CPU's
// own byte order.
const std::vector<uint8_t> SHORT_MESSAGE = testsupport::InCpuOrder(
    {3, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff});

TEST_F(MessageStorage, AMessageInReturnedStorageHasOnlyItsOwnBytes) {
    std::vector<uint8_t> longer = MessageBuilder(7, 1, 2).Word(10).Word(11).Word(12).Take();
    host::ReturnMessageStorage(&longer);
    EXPECT_EQ(MessageBuilder(3, 4, 5).Word(-1).Take(), SHORT_MESSAGE);
}

TEST_F(MessageStorage, AMessagePostedAfterALongerOneWasDeliveredArrivesWhole) {
    Copier copier;
    System& system = host::Current();
    system.Post(Copier::ID, MessageBuilder(7, 1, 2).Word(10).Word(11).Word(12).Take());
    system.RunUntilIdle();
    system.Post(Copier::ID, MessageBuilder(3, 4, 5).Word(-1).Take());
    system.RunUntilIdle();
    ASSERT_EQ(copier.got.size(), 2u);
    EXPECT_EQ(copier.got[1], SHORT_MESSAGE);
    EXPECT_EQ(MessageBuilder(3, 4, 5).Word(-1).Take(), SHORT_MESSAGE);
}

}  // namespace
