// A device of a test's own, added by type into a machine beside the camera:
// its locator opens, its service is registered, a platform call and its
// messages reach it, and all of it goes with the machine. Nothing of the
// core knows it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Device.h"
#include "host/HostObject.h"
#include "host/Message.h"
#include "host/Primitives.h"
#include "host/System.h"
#include "platform/OPENR.h"
#include "rig/Machine.h"
#include "sources/MemoryFrameSource.h"
#include "tests/support/ObjectOnHost.h"

namespace {

// OwnDevice is at once a device attached to a machine and a host object with an id of its own. Its
// Attach makes four registrations with the system, and the test reaches each of them through the
// platform or the system, then compares what the device recorded. The inner block bounds the
// machine's life, so the checks after it see the system once Detach has had its turn.
const ObjectId OWN_DEVICE_ID = 0x00000020;
const char* const OWN_LOCATOR = "PRM:/r9/own-device:D1";
const char* const OWN_SERVICE = "OwnDevice.Reading.Data.S";
const PrimitiveId OWN_PRIMITIVE = 0x2002;

class OwnDevice : public host::Device, public host::HostObject {
  public:
    // The count belongs to the caller and must outlive the device, as Answer writes through this
    // pointer.
    explicit OwnDevice(int* deletes) : deletes_(deletes) {}

    void Attach(host::System& system) override {
        system.AddObject(OWN_DEVICE_ID, this);
        system.Services().Register(ServiceEntry{OWN_DEVICE_ID, 1}, OWN_SERVICE);
        system.Primitives().RegisterPrimitive(OWN_LOCATOR, this);
        system.Primitives().RegisterCall(host::OPENR_DELETE_CDT_VECTOR_DATA, this);
    }
    // Takes back what Attach set up, in reverse: the object goes last, so no service entry is left
    // naming an id without its object. One Unregister by pointer has to cover both the locator and
    // the call.
    void Detach(host::System& system) override {
        system.Primitives().Unregister(this);
        system.Services().RemoveEntriesOf(OWN_DEVICE_ID);
        system.RemoveObject(OWN_DEVICE_ID);
    }
    // Gives the same id for whatever locator arrives; the test checks the recorded locator
    // instead.
    OStatus Open(const std::string& locator, PrimitiveId* id) override {
        opened.push_back(locator);
        *id = OWN_PRIMITIVE;
        return oSUCCESS;
    }
    OStatus Answer(host::PlatformCall* call) override {
        ++*deletes_;
        answered.push_back(call->region);
        return oSUCCESS;
    }
    void Receive(Selector selector, const void*) override { received.push_back(selector); }

    std::vector<std::string> opened;
    std::vector<SharedRegionId> answered;
    std::vector<Selector> received;

  private:
    int* deletes_;
};

class OwnDeviceTest : public testsupport::HostTest {};

TEST_F(OwnDeviceTest, AddedToAMachineItAnswersItsLocatorServiceCallAndMessages) {
    host::System& system = host::Current();
    sources::MemoryFrameSource frames;
    int deletes = 0;
    {
        // The frame source and the count are declared outside this block, so they outlive the
        // machine given pointers to them.
        rig::Machine machine(system, &frames, {});
        OwnDevice& device = machine.Add<OwnDevice>(&deletes);

        PrimitiveId id = 0;
        EXPECT_EQ(OPENR::OpenPrimitive(OWN_LOCATOR, &id), oSUCCESS);
        EXPECT_EQ(id, OWN_PRIMITIVE);
        EXPECT_EQ(device.opened, (std::vector<std::string>{OWN_LOCATOR}));
        // The camera's sensor still answers its own locator.
        EXPECT_EQ(OPENR::OpenPrimitive("PRM:/r1/c1/c2/c3/i1-FbkImageSensor:F1", &id), oSUCCESS);
        // The id still held 0x2002 from the first open, so this also shows that the second open
        // wrote another.
        EXPECT_NE(id, OWN_PRIMITIVE);

        ServiceEntry entry;
        ASSERT_TRUE(system.Services().Find(OWN_SERVICE, &entry));
        EXPECT_EQ(entry.oid, OWN_DEVICE_ID);
        EXPECT_EQ(entry.selector, 1);

        EXPECT_EQ(OPENR::DeleteCdtVectorData(77), oSUCCESS);
        EXPECT_EQ(device.answered, (std::vector<SharedRegionId>{77}));

        // Sent by object id with selector 3, not the service's 1, so the 3 recorded comes from the
        // message.
        system.Post(OWN_DEVICE_ID, host::MessageBuilder(3, host::MESSAGE_CONNECTED, 0x100).Take());
        system.RunUntilIdle();
        EXPECT_EQ(device.received, (std::vector<Selector>{3}));
        EXPECT_TRUE(system.Faults().empty());
    }
    // Gone with the machine: nothing of it answers any more.
    PrimitiveId id = 0;
    EXPECT_NE(OPENR::OpenPrimitive(OWN_LOCATOR, &id), oSUCCESS);
    ServiceEntry entry;
    EXPECT_FALSE(system.Services().Find(OWN_SERVICE, &entry));
    EXPECT_NE(OPENR::DeleteCdtVectorData(78), oSUCCESS);
    // Still 1: region 77 was counted and 78 never reached the device.
    EXPECT_EQ(deletes, 1);
    EXPECT_FALSE(system.IsHostObject(OWN_DEVICE_ID));
}

}  // namespace
