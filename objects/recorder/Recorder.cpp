#include "recorder/Recorder.h"

#include <stddef.h>

namespace {

// The one service: class, service, data type, O for an observer. The service
// manager connects it to the camera's image data.
const char* const IMAGE_SERVICE = "Recorder.Image.OFbkImageVectorData.O";

// The selectors OnInit hands to the platform: connect, notify.
const Selector CONNECT_SELECTOR = 4;
const Selector NOTIFY_SELECTOR = 5;

ServiceEntry Entry(ObjectId oid, Selector selector) {
    ServiceEntry entry;
    entry.oid = oid;
    entry.selector = selector;
    return entry;
}

}  // namespace

Recorder::Recorder() : running(0), nextNumber(0), finished(0) {
    observer[0] = NULL;
    path[0] = '\0';
}

Recorder::~Recorder() {}

OStatus Recorder::OnInit(const SystemEvent&) {
    // Owned by the instance for the life of the process; never deleted.
    observer[0] = new OObserver();
    // Registration comes before the entry is named; a connect message
    // arrives only after OnInit has returned.
    RegisterServiceEntry(Entry(oid, CONNECT_SELECTOR), IMAGE_SERVICE);
    observer[0]->SetNotify(Entry(oid, NOTIFY_SELECTOR));
    return oSUCCESS;
}

OStatus Recorder::OnStart(const SystemEvent&) {
    running = 1;
    observer[0]->SendReadyToAll(READY_ON);
    return oSUCCESS;
}

OStatus Recorder::OnStop(const SystemEvent&) {
    running = 0;
    observer[0]->SendReadyToAll(READY_OFF);
    return oSUCCESS;
}

OStatus Recorder::OnDestroy(const SystemEvent&) { return oSUCCESS; }
