// The OPENR:: primitive and colour table operations of the emulated robot,
// handed to the devices registered (host/Primitives.h), each call shown to
// the watcher of the calls.
#include "platform/OPENR.h"

#include <map>

#include "host/Primitives.h"
#include "host/System.h"

namespace host {

namespace {

// Looked up through Current() at each use and never kept, so a device is found only while the
// system it was registered on is current.
PrimitiveTable& Table() { return Current().Primitives(); }

std::map<std::string, PrimitiveDevice*>& Devices() { return Table().devices; }

// True, with the status to return, when the watcher fails the call.
bool TakeFailure(OpenrOperation operation, OStatus* status) {
    // Without a watcher no call is made to fail, and status stays unset; callers assign it before
    // use.
    OpenrCallWatcher* watcher = Table().watcher;
    return watcher != nullptr && watcher->Fail(operation, status);
}

// Hands the status straight back, so each operation can report and return in one expression.
// Callers pass region 0 when there is none to name.
OStatus Record(OpenrOperation operation, SharedRegionId region, OStatus status) {
    OpenrCallWatcher* watcher = Table().watcher;
    if (watcher != nullptr) watcher->Answered(operation, region, status);
    return status;
}

}  // namespace

void RegisterPrimitive(const std::string& locator, PrimitiveDevice* device) {
    // Null removes the locator, and a second device under the same locator replaces the first.
    // Only the pointer is stored, so a device must outlive its registration.
    if (device == nullptr) {
        Devices().erase(locator);
    } else {
        Devices()[locator] = device;
    }
}

void SetColorTableDevice(ColorTableDevice* device) { Table().colorTables = device; }

void SetOpenrCallWatcher(OpenrCallWatcher* callWatcher) { Table().watcher = callWatcher; }

}  // namespace host

OStatus OPENR::OpenPrimitive(const char* locator, PrimitiveId* id) {
    OStatus status;
    if (host::TakeFailure(host::OPENR_OPEN_PRIMITIVE, &status)) {
        // Failures decided in this function overwrite the caller's id; when the device's own Open
        // fails, the id is whatever that device left.
        if (id != nullptr) *id = host::ID_LEFT_BY_FAILED_OPEN;
        return host::Record(host::OPENR_OPEN_PRIMITIVE, 0, status);
    }
    // A null locator goes straight to end(), because building the std::string key for find from
    // null is undefined.
    auto device = locator != nullptr ? host::Devices().find(locator) : host::Devices().end();
    if (id == nullptr || device == host::Devices().end()) {
        if (id != nullptr) *id = host::ID_LEFT_BY_FAILED_OPEN;
        return host::Record(host::OPENR_OPEN_PRIMITIVE, 0, oFAIL);
    }
    return host::Record(host::OPENR_OPEN_PRIMITIVE, 0, device->second->Open(id));
}

OStatus OPENR::NewCdtVectorData(SharedRegionId* region, CdtVectorData** data) {
    OStatus status;
    if (host::TakeFailure(host::OPENR_NEW_CDT_VECTOR_DATA, &status))
        return host::Record(host::OPENR_NEW_CDT_VECTOR_DATA, 0, status);
    if (region == nullptr || data == nullptr || host::Table().colorTables == nullptr)
        return host::Record(host::OPENR_NEW_CDT_VECTOR_DATA, 0, oFAIL);
    status = host::Table().colorTables->NewTable(region, data);
    // The region is read only after success, since a failed NewTable need not have set it; the
    // watcher then sees 0.
    return host::Record(host::OPENR_NEW_CDT_VECTOR_DATA, status == oSUCCESS ? *region : 0, status);
}

OStatus OPENR::SetCdtVectorData(SharedRegionId region) {
    // Comes before the watcher's chance to fail the call, so the device hears of requests that
    // never reach SetTable.
    if (host::Table().colorTables != nullptr) host::Table().colorTables->SetAsked(region);
    OStatus status;
    if (host::TakeFailure(host::OPENR_SET_CDT_VECTOR_DATA, &status))
        return host::Record(host::OPENR_SET_CDT_VECTOR_DATA, region, status);
    if (host::Table().colorTables == nullptr) return host::Record(host::OPENR_SET_CDT_VECTOR_DATA, region, oFAIL);
    return host::Record(host::OPENR_SET_CDT_VECTOR_DATA, region,
                        host::Table().colorTables->SetTable(region));
}

OStatus OPENR::DeleteCdtVectorData(SharedRegionId region) {
    OStatus status;
    // A call failed here returns before the device is touched, so its table is not deleted.
    if (host::TakeFailure(host::OPENR_DELETE_CDT_VECTOR_DATA, &status))
        return host::Record(host::OPENR_DELETE_CDT_VECTOR_DATA, region, status);
    if (host::Table().colorTables == nullptr)
        return host::Record(host::OPENR_DELETE_CDT_VECTOR_DATA, region, oFAIL);
    return host::Record(host::OPENR_DELETE_CDT_VECTOR_DATA, region,
                        host::Table().colorTables->DeleteTable(region));
}
