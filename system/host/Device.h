// A device of the emulated system: what a rig adds to a system beside the
// objects (a camera, a sensor, a test's own). Made by a machine, it
// attaches itself to the system: its host object and services, the
// primitives it opens by locator and the platform calls it answers, all
// registered through the system (host/Primitives.h); the core knows no
// device by name or kind.
#ifndef VEDROLUX_HOST_DEVICE_H
#define VEDROLUX_HOST_DEVICE_H

#include <string>

#include "platform/Types.h"

struct CdtVectorData;

namespace host {

class System;

// The platform's calls beside OpenPrimitive, which a device may answer.
enum OpenrOperation {
    OPENR_OPEN_PRIMITIVE,
    OPENR_NEW_CDT_VECTOR_DATA,
    OPENR_SET_CDT_VECTOR_DATA,
    OPENR_DELETE_CDT_VECTOR_DATA,
};

// One platform call as the device answering it gets it: `region` given
// (Set, Delete) or made (New), `data` the record New maps.
struct PlatformCall {
    OpenrOperation operation;
    SharedRegionId region = 0;
    CdtVectorData* data = nullptr;
};

class Device {
  public:
    virtual ~Device() = default;
    // Registers what it answers with `system`; Detach takes it all back.
    virtual void Attach(System& system) = 0;
    virtual void Detach(System& system) = 0;
    // OPENR::OpenPrimitive of a locator it registered: 0 with the
    // primitive's identifier in `id`, or a failure.
    virtual OStatus Open(const std::string& locator, PrimitiveId* id) {
        (void)locator;
        (void)id;
        return oFAIL;
    }
    // Told of each call it registered for before the call is answered,
    // even when the call is then made to fail.
    virtual void Asked(const PlatformCall& call) { (void)call; }
    // Answers a call it registered for.
    virtual OStatus Answer(PlatformCall* call) {
        (void)call;
        return oFAIL;
    }
    // Every message the system takes for an object, as the machine sees it
    // (`delivered` false when it was dropped): a device keeps the account
    // of what it sent. The number of the device's own notification (a
    // camera's frame), 0 for any other message.
    virtual int64_t Delivering(ObjectId target, const void* message, bool delivered) {
        (void)target;
        (void)message;
        (void)delivered;
        return 0;
    }
};

}  // namespace host

#endif
