// The robot's primitives as objects reach them through OPENR:: (their
// implementation is host/OPENR.cpp): devices of the host register under
// their locators and for the calls they answer (host/Device.h). The core
// knows no device; a rig attaches its own.
#ifndef VEDROLUX_HOST_PRIMITIVES_H
#define VEDROLUX_HOST_PRIMITIVES_H

#include <map>
#include <string>

#include "host/Device.h"
#include "platform/OPENR.h"
#include "platform/Types.h"

namespace host {

// Sees every OPENR:: call as it is answered, and may answer one with a
// failure of its own instead (the tests' controls, host/testing/Openr.h).
class OpenrCallWatcher {
  public:
    virtual ~OpenrCallWatcher() = default;
    // True, with the status, to fail the call before it does anything.
    virtual bool Fail(OpenrOperation operation, OStatus* status) = 0;
    // `region` the call was given (Set, Delete) or made (New); 0 for
    // OpenPrimitive and for a New that failed.
    virtual void Answered(OpenrOperation operation, SharedRegionId region, OStatus status) = 0;
};

// A system's primitives: one route for every device's calls. The device
// that answers OpenPrimitive of each locator, the one that answers each
// other call, and the calls' watcher.
struct PrimitiveTable {
    std::map<std::string, Device*> locators;
    std::map<OpenrOperation, Device*> calls;
    OpenrCallWatcher* watcher = nullptr;

    // `device` answers OPENR::OpenPrimitive of `locator` from now on (in
    // place of one registered before under it); null unregisters.
    void RegisterPrimitive(const std::string& locator, Device* device);
    // `device` answers the calls of `operation` from now on; null: they fail.
    void RegisterCall(OpenrOperation operation, Device* device);
    // Takes out whatever `device` registered.
    void Unregister(const Device* device);
};

// Of the current system. The one watcher, or none (null).
void SetOpenrCallWatcher(OpenrCallWatcher* watcher);

// What a failed open leaves in its out-argument: a robot's may write it, so
// the host does too, with an id of no primitive, neither -1 nor a device's.
const PrimitiveId ID_LEFT_BY_FAILED_OPEN = 0x5A5A5A5A;

}  // namespace host

#endif
