// A developer's object for the tests that run several objects. Each has an
// observer of frames ("NAME.Image.OFbkImageVectorData.O", entries 4 and 5), a subject of its own
// ("NAME.Tick.Data.S", entries 6 and 7) and an observer of ticks ("NAME.Tick.Data.O",
// entries 8 and 9); the connection table says which are used. What else it
// does is chosen when it is compiled:
//   TEST_OBJECT_NAME  its name in the system
//   PUBLISHES         one notification on its subject for every frame it takes
//   SILENT            answers no notification, and sends no READY_OFF
//   LACKS_SELECTOR    registers "NAME.Lacking.Data.O" on selector 12, which its
//                     table lacks (it has a gap at 11 too)
// Each notification it handles prints one console line: "NAME frame K" with
// the camera's frame number (the LAYER_H record's word at byte 8), or
// "NAME tick N".
#include <stddef.h>
#include <stdint.h>

#include "platform/Console.h"
#include "platform/EntryTable.h"
#include "platform/NotifyEvent.h"
#include "platform/OObject.h"
#include "platform/OObserver.h"
#include "platform/OSubject.h"
#include "platform/ObjectImage.h"
#include "platform/RCRegion.h"
#include "platform/SystemEvent.h"

#ifndef TEST_OBJECT_NAME
#error "TEST_OBJECT_NAME names the object"
#endif

namespace {

ServiceEntry Entry(ObjectId oid, Selector selector) {
    ServiceEntry entry;
    entry.oid = oid;
    entry.selector = selector;
    return entry;
}

class TestObject : public OObject {
  public:
    TestObject() : running(0), ticks(0), images(NULL), ticksOut(NULL), ticksIn(NULL) {}
    OStatus OnInit(const SystemEvent&) {
        // Initialised again (a second system of one process): the first's go.
        delete images;
        delete ticksIn;
        delete ticksOut;
        images = new OObserver();
        ticksIn = new OObserver();
        ticksOut = new OSubject();
        RegisterServiceEntry(Entry(oid, 4), TEST_OBJECT_NAME ".Image.OFbkImageVectorData.O");
        images->SetNotify(Entry(oid, 5));
        RegisterServiceEntry(Entry(oid, 6), TEST_OBJECT_NAME ".Tick.Data.S");
        ticksOut->SetReadyEntry(Entry(oid, 7));
        RegisterServiceEntry(Entry(oid, 8), TEST_OBJECT_NAME ".Tick.Data.O");
        ticksIn->SetNotify(Entry(oid, 9));
#ifdef LACKS_SELECTOR
        RegisterServiceEntry(Entry(oid, 12), TEST_OBJECT_NAME ".Lacking.Data.O");
#endif
        return oSUCCESS;
    }
    OStatus OnStart(const SystemEvent&) {
        running = 1;
        images->SendReadyToAll(READY_ON);
        ticksIn->SendReadyToAll(READY_ON);
        return oSUCCESS;
    }
    OStatus OnStop(const SystemEvent&) {
        running = 0;
#ifndef SILENT
        images->SendReadyToAll(READY_OFF);
        ticksIn->SendReadyToAll(READY_OFF);
#endif
        return oSUCCESS;
    }
    OStatus OnDestroy(const SystemEvent&) { return oSUCCESS; }

    void Frame(const NotifyEvent& event) {
        if (!running) return;
        const uint8_t* block = static_cast<const uint8_t*>(event.ItemData(0));
        uint32_t frame = 0;
        for (int i = 3; block != NULL && i >= 0; --i) frame = frame << 8 | block[200 + i];
        SysPrint("%s frame %u\n", TEST_OBJECT_NAME, static_cast<unsigned>(frame));
#ifdef PUBLISHES
        RCRegion* region = new RCRegion(4);
        ticksOut->SetData(region);
        region->RemoveReference();
        ticksOut->NotifyObservers();
#endif
#ifndef SILENT
        images->SendReady(READY_ON, event.senderId);
#endif
    }
    void Tick(const NotifyEvent& event) {
        if (!running) return;
        SysPrint("%s tick %d\n", TEST_OBJECT_NAME, ++ticks);
#ifndef SILENT
        ticksIn->SendReady(READY_ON, event.senderId);
#else
        (void)event;
#endif
    }

    int running;
    int ticks;
    OObserver* images;
    OSubject* ticksOut;
    OObserver* ticksIn;
};

TestObject self;

void InitEntry(const void* message) {
    SystemEvent event(message);
    DispatchInit(self, event);
    FinishEntry();
}
void StartEntry(const void* message) {
    SystemEvent event(message);
    DispatchStart(self, event);
    FinishEntry();
}
void StopEntry(const void* message) {
    SystemEvent event(message);
    DispatchStop(self, event);
    FinishEntry();
}
void DestroyEntry(const void* message) {
    SystemEvent event(message);
    DispatchDestroy(self, event);
    FinishEntry();
}
void ImageConnectEntry(const void* message) {
    self.images->ConnectHandler(message, oSUCCESS);
    FinishEntry();
}
void ImageNotifyEntry(const void* message) {
    NotifyEvent event;
    self.images->NotifyHandler(message, &event);
    self.Frame(event);
    FinishEntry();
}
void TickControlEntry(const void* message) {
    self.ticksOut->ControlHandler(message, oSUCCESS);
    FinishEntry();
}
void TickReadyEntry(const void* message) {
    self.ticksOut->ReadyHandler(message);
    FinishEntry();
}
void TickConnectEntry(const void* message) {
    self.ticksIn->ConnectHandler(message, oSUCCESS);
    FinishEntry();
}
void TickNotifyEntry(const void* message) {
    NotifyEvent event;
    self.ticksIn->NotifyHandler(message, &event);
    self.Tick(event);
    FinishEntry();
}
void NothingEntry(const void*) { FinishEntry(); }

}  // namespace

// 11 is missing: a table may leave gaps between its selectors.
EntryPair EntryTable[12] = {
    {0, InitEntry},        {1, StartEntry},        {2, StopEntry},
    {3, DestroyEntry},     {4, ImageConnectEntry}, {5, ImageNotifyEntry},
    {6, TickControlEntry}, {7, TickReadyEntry},    {8, TickConnectEntry},
    {9, TickNotifyEntry},  {10, NothingEntry},     {ENTRY_TERMINATOR, StartupEntry},
};

const ObjectImage OBJECT_IMAGE = {TEST_OBJECT_NAME, "mCOOP", 11};
