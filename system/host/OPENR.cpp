// The OPENR:: primitive and colour table operations of the emulated robot,
// handed to the devices registered for them in the current system
// (host/Primitives.h), each call shown to the watcher of the calls.
#include "platform/OPENR.h"

#include <map>

#include "host/Primitives.h"
#include "host/System.h"

namespace host {

// Registering a locator again replaces its device, and a null device removes the entry.
void PrimitiveTable::RegisterPrimitive(const std::string& locator, Device* device) {
    if (device == nullptr) {
        locators.erase(locator);
    } else {
        locators[locator] = device;
    }
}

void PrimitiveTable::RegisterCall(OpenrOperation operation, Device* device) {
    if (device == nullptr) {
        calls.erase(operation);
    } else {
        calls[operation] = device;
    }
}

// Removes every locator and operation that leads to the device, so no entry is left pointing at
// it. Erasing returns the next iterator, which keeps both loops valid.
void PrimitiveTable::Unregister(const Device* device) {
    for (auto it = locators.begin(); it != locators.end();)
        it = it->second == device ? locators.erase(it) : std::next(it);
    for (auto it = calls.begin(); it != calls.end();)
        it = it->second == device ? calls.erase(it) : std::next(it);
}

namespace {

// Looked up anew on each use, so the tables and the watcher are those of the system current at
// that moment.
PrimitiveTable& Table() { return Current().Primitives(); }

// True, with the status to return, when the watcher fails the call.
bool TakeFailure(OpenrOperation operation, OStatus* status) {
    // `status` is meant to be read only when this returns true.
    OpenrCallWatcher* watcher = Table().watcher;
    return watcher != nullptr && watcher->Fail(operation, status);
}

// Returns the status it was given, so that a call can report its outcome and return it in one
// step. Region 0 is passed where there is none to name.
OStatus Record(OpenrOperation operation, SharedRegionId region, OStatus status) {
    OpenrCallWatcher* watcher = Table().watcher;
    if (watcher != nullptr) watcher->Answered(operation, region, status);
    return status;
}

// The device that answers `operation`, or null.
Device* Answerer(OpenrOperation operation) {
    auto it = Table().calls.find(operation);
    return it == Table().calls.end() ? nullptr : it->second;
}

// A call on a region (Set, Delete): shown to its device, then answered.
OStatus RegionCall(OpenrOperation operation, SharedRegionId region) {
    // The device hears of the request even when the watcher then fails it, but is asked for an
    // answer only when the watcher lets the call through. With no device registered the call gives
    // oFAIL.
    Device* device = Answerer(operation);
    PlatformCall call;
    call.operation = operation;
    call.region = region;
    if (device != nullptr) device->Asked(call);
    OStatus status;
    if (TakeFailure(operation, &status)) return Record(operation, region, status);
    if (device == nullptr) return Record(operation, region, oFAIL);
    return Record(operation, region, device->Answer(&call));
}

}  // namespace

void SetOpenrCallWatcher(OpenrCallWatcher* callWatcher) { Table().watcher = callWatcher; }

}  // namespace host

OStatus OPENR::OpenPrimitive(const char* locator, PrimitiveId* id) {
    OStatus status;
    // The watcher is asked before the arguments are checked, so a failure it chooses comes ahead
    // of the ordinary ones.
    if (host::TakeFailure(host::OPENR_OPEN_PRIMITIVE, &status)) {
        if (id != nullptr) *id = host::ID_LEFT_BY_FAILED_OPEN;
        return host::Record(host::OPENR_OPEN_PRIMITIVE, 0, status);
    }
    std::map<std::string, host::Device*>& locators = host::Table().locators;
    // A null locator must not reach the lookup, since building a std::string from null is
    // undefined.
    auto device = locator != nullptr ? locators.find(locator) : locators.end();
    if (id == nullptr || device == locators.end()) {
        // A failed open still writes the caller's identifier, unlike NewCdtVectorData, which
        // leaves its outputs alone on failure.
        if (id != nullptr) *id = host::ID_LEFT_BY_FAILED_OPEN;
        return host::Record(host::OPENR_OPEN_PRIMITIVE, 0, oFAIL);
    }
    // The device gets the table's own copy of the locator, which tells it which primitive is meant
    // when it is registered for several.
    return host::Record(host::OPENR_OPEN_PRIMITIVE, 0, device->second->Open(device->first, id));
}

OStatus OPENR::NewCdtVectorData(SharedRegionId* region, CdtVectorData** data) {
    OStatus status;
    if (host::TakeFailure(host::OPENR_NEW_CDT_VECTOR_DATA, &status))
        return host::Record(host::OPENR_NEW_CDT_VECTOR_DATA, 0, status);
    host::Device* device = host::Answerer(host::OPENR_NEW_CDT_VECTOR_DATA);
    // Both outputs are needed, so the device is not asked to make a region the caller could not
    // receive.
    if (region == nullptr || data == nullptr || device == nullptr)
        return host::Record(host::OPENR_NEW_CDT_VECTOR_DATA, 0, oFAIL);
    host::PlatformCall call;
    call.operation = host::OPENR_NEW_CDT_VECTOR_DATA;
    status = device->Answer(&call);
    if (status == oSUCCESS) {
        *region = call.region;
        *data = call.data;
    }
    // `region` is known to be non-null here, but it is read only on success, as otherwise nothing
    // was stored in it.
    return host::Record(host::OPENR_NEW_CDT_VECTOR_DATA, status == oSUCCESS ? *region : 0, status);
}

// Setting and deleting differ only in the operation passed to RegionCall, which finds the device
// by it.
OStatus OPENR::SetCdtVectorData(SharedRegionId region) {
    return host::RegionCall(host::OPENR_SET_CDT_VECTOR_DATA, region);
}

OStatus OPENR::DeleteCdtVectorData(SharedRegionId region) {
    return host::RegionCall(host::OPENR_DELETE_CDT_VECTOR_DATA, region);
}
