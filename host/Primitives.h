// The robot's primitives as objects reach them through OPENR:: (their
// implementation is host/OPENR.cpp): devices of the host register under
// their locators, and the colour detection table calls go to the device
// that detects colours. The core knows no device; a rig registers its own.
#ifndef VEDROLUX_HOST_PRIMITIVES_H
#define VEDROLUX_HOST_PRIMITIVES_H

#include <map>
#include <string>

#include "platform/OPENR.h"
#include "platform/Types.h"

namespace host {

class PrimitiveDevice {
  public:
    virtual ~PrimitiveDevice() = default;
    // Opens the primitive: 0 with its identifier in `id`, or a failure.
    virtual OStatus Open(PrimitiveId* id) = 0;
};

class ColorTableDevice {
  public:
    virtual ~ColorTableDevice() = default;
    // A new region holding a fresh table record, mapped at `data`.
    virtual OStatus NewTable(SharedRegionId* region, CdtVectorData** data) = 0;
    // Told of every Set call before it is answered, failed or not.
    virtual void SetAsked(SharedRegionId region) { (void)region; }
    virtual OStatus SetTable(SharedRegionId region) = 0;
    virtual OStatus DeleteTable(SharedRegionId region) = 0;
};

enum OpenrOperation {
    OPENR_OPEN_PRIMITIVE,
    OPENR_NEW_CDT_VECTOR_DATA,
    OPENR_SET_CDT_VECTOR_DATA,
    OPENR_DELETE_CDT_VECTOR_DATA,
};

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

// A system's primitives: the devices by locator, the colour table device,
// the calls' watcher.
struct PrimitiveTable {
    std::map<std::string, PrimitiveDevice*> devices;
    ColorTableDevice* colorTables = nullptr;
    OpenrCallWatcher* watcher = nullptr;
};

// Of the current system. The one watcher, or none (null).
void SetOpenrCallWatcher(OpenrCallWatcher* watcher);

// `device` answers OPENR::OpenPrimitive of `locator` from now on (in place
// of one registered before under it); null unregisters.
void RegisterPrimitive(const std::string& locator, PrimitiveDevice* device);
// The table calls go to `device`; with none (null) they fail.
void SetColorTableDevice(ColorTableDevice* device);

// What a failed open leaves in its out-argument: a robot's may write it, so
// the host does too, with an id of no primitive, neither -1 nor a device's.
const PrimitiveId ID_LEFT_BY_FAILED_OPEN = 0x5A5A5A5A;

}  // namespace host

#endif
