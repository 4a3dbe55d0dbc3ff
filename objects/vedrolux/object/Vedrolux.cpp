#include "object/Vedrolux.h"

#include <stddef.h>

#include "imagefile/HighResolution.h"
#include "imagefile/RawLayer.h"
#include "intake/PrintFrameInfo.h"

namespace {

// Service names: class, service, data type, and S for a subject or O for an
// observer. Nothing is meant to connect to the subject.
const char* const SERVICE_NAMES[] = {
    "Vedrolux.DummySubject.DoNotConnect.S",
    "Vedrolux.Image.OFbkImageVectorData.O",
};

// The selectors OnInit hands to the platform: control, ready, connect, notify.
const Selector ENTRY_SELECTORS[] = {4, 5, 6, 7};

ServiceEntry Entry(ObjectId oid, Selector selector) {
    ServiceEntry entry;
    entry.oid = oid;
    entry.selector = selector;
    return entry;
}

}  // namespace

Vedrolux::Vedrolux() : running(0), fbkID(PRIMITIVE_ID_UNDEF) {
    subject[0] = NULL;
    observer[0] = NULL;
}

Vedrolux::~Vedrolux() {}

OStatus Vedrolux::OnInit(const SystemEvent&) {
    // Owned by the instance for the life of the process; never deleted.
    subject[0] = new OSubject();
    observer[0] = new OObserver();

    // Registration comes before the entries are named; a connect message
    // arrives only after OnInit has returned.
    RegisterServiceEntry(Entry(oid, ENTRY_SELECTORS[0]), SERVICE_NAMES[0]);
    RegisterServiceEntry(Entry(oid, ENTRY_SELECTORS[2]), SERVICE_NAMES[1]);
    subject[0]->SetReadyEntry(Entry(oid, ENTRY_SELECTORS[1]));
    observer[0]->SetNotify(Entry(oid, ENTRY_SELECTORS[3]));

    OpenPrimitive();
    SetCdtVectorDataOfPinkBall();
    return oSUCCESS;
}

OStatus Vedrolux::OnStart(const SystemEvent&) {
    running = 1;
    observer[0]->SendReadyToAll(READY_ON);
    return oSUCCESS;
}

OStatus Vedrolux::OnStop(const SystemEvent&) {
    running = 0;
    subject[0]->ClearAllBuffers();
    observer[0]->SendReadyToAll(READY_OFF);
    return oSUCCESS;
}

OStatus Vedrolux::OnDestroy(const SystemEvent&) { return oSUCCESS; }

void Vedrolux::PrintFrameInfo(const OFbkImageVectorData* block) { ::PrintFrameInfo(block); }

void Vedrolux::SaveRawLayer(const char* path, const OFbkImageVectorData* block, int layer) {
    ::SaveRawLayer(path, block, layer);
}

bool Vedrolux::ReconstructHighResolution(const OFbkImageVectorData* block, int layer,
                                         uint8_t** image, int32_t* width, int32_t* height) {
    return ::ReconstructHighResolution(block, layer, image, width, height);
}

void Vedrolux::FreeHighResolution(uint8_t* image) { ::FreeHighResolution(image); }
