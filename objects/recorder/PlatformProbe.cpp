// Do a platform's headers give the recorder what it uses? Compile
// this file against them as the object is compiled (C++98, the include root
// that holds platform/): every line below is a declaration, a member or a
// call written as the object writes it, inside sizeof, so nothing is called
// and nothing needs linking. The first error names the first thing missing
// or not accepting the object's arguments (-Wfatal-errors stops there). Run,
// it prints the sizes of the classes the object allocates, derives from or
// builds on its stack; they need not equal the host's. What a compiler
// cannot see (the order of the virtual slots, the layout of messages) is in
// docs/robot.md. objects/recorder/PlatformContract.txt lists the same names; it is
// object/PlatformProbe.cpp cut down to what the recorder uses.
#include <stddef.h>
#include <stdint.h>

#include <cstdio>

#include "platform/Console.h"
#include "platform/EntryTable.h"
#include "platform/NotifyEvent.h"
#include "platform/OObject.h"
#include "platform/OObserver.h"
#include "platform/ObjectImage.h"
#include "platform/RCRegion.h"
#include "platform/SystemEvent.h"
#include "platform/Types.h"

namespace probe {

// Declared, never defined: it takes a T, so sizeof(Takes<T>(e)) compiles only
// where e converts to T, and evaluates nothing.
template <typename T>
char Takes(T value);

// A compile-time check: an array of size 1 where the condition holds, of
// size -1 (an error naming the check) where it does not.
#define PROBE(name, condition) typedef char name[(condition) ? 1 : -1]

// The types and constants, used as the recorder uses them.
PROBE(OStatus_is_integral, static_cast<OStatus>(1) / 2 == 0);
PROBE(oSUCCESS_is_0, oSUCCESS == 0);
PROBE(ObjectId_is_32_bits, sizeof(ObjectId) == 4);
PROBE(Selector_is_32_bits_signed, sizeof(Selector) == 4 && static_cast<Selector>(-1) < 0);
PROBE(READY_ON_is_3, READY_ON == 3);
PROBE(READY_OFF_is_4, READY_OFF == 4);
PROBE(ENTRY_TERMINATOR_is_minus_1, ENTRY_TERMINATOR == -1);

// The entry table's pair as the object spells it, with StartupEntry in the
// terminator's, and the table and the image the object defines.
void AnEntry(const void*);
void AnEntry(const void*) {}
const EntryPair FIRST_PAIR = {0, AnEntry};
const ObjectImage IMAGE = {"recorder", "mCOOP", 6};

// A class derived from OObject as Recorder is: the four lifecycle operations
// with the object's signatures, reading the protected oid.
class ProbeObject : public OObject {
  public:
    ProbeObject() {}
    virtual ~ProbeObject() {}
    virtual OStatus OnInit(const SystemEvent&) { return oSUCCESS; }
    virtual OStatus OnStart(const SystemEvent&) { return oSUCCESS; }
    virtual OStatus OnStop(const SystemEvent&) { return oSUCCESS; }
    virtual OStatus OnDestroy(const SystemEvent&) { return oSUCCESS; }
    ObjectId OwnId() const { return oid; }
};
typedef OStatus (OObject::*Lifecycle)(const SystemEvent&);

// What the calls below are made on and with: declared only, named inside
// sizeof, never read.
extern const void* message;
extern ProbeObject& object;
extern const SystemEvent& lifecycle;
extern ServiceEntry entry;
extern OObserver* observer;
extern NotifyEvent* filled;
extern const NotifyEvent& event;
extern const RCRegion* region;
extern OObserver* observers[1];
extern const char* const SERVICE;

// Every call the object makes, with the argument types it passes and the
// result types it keeps; nothing is called.
PROBE(EntryPair_selector, sizeof(Takes<Selector>(FIRST_PAIR.selector)) == 1);
PROBE(EntryPair_entry, sizeof(Takes<EntryFunction>(FIRST_PAIR.entry)) == 1);
PROBE(EntryFunction_StartupEntry, sizeof(Takes<EntryFunction>(StartupEntry)) == 1);
PROBE(EntryTable_its_pairs, sizeof(Takes<EntryPair*>(EntryTable)) == 1);
PROBE(OBJECT_IMAGE_an_ObjectImage, sizeof(Takes<const ObjectImage*>(&OBJECT_IMAGE)) == 1);

PROBE(OObject_OnInit, sizeof(Takes<Lifecycle>(&OObject::OnInit)) == 1);
PROBE(OObject_OnStart, sizeof(Takes<Lifecycle>(&OObject::OnStart)) == 1);
PROBE(OObject_OnStop, sizeof(Takes<Lifecycle>(&OObject::OnStop)) == 1);
PROBE(OObject_OnDestroy, sizeof(Takes<Lifecycle>(&OObject::OnDestroy)) == 1);
PROBE(OObject_OObject, sizeof(new ProbeObject) > 0);
PROBE(ServiceEntry_oid, sizeof(entry.oid = object.OwnId()) > 0);
PROBE(ServiceEntry_selector, sizeof(entry.selector = 4) > 0);
PROBE(OObject_RegisterServiceEntry, sizeof(object.RegisterServiceEntry(entry, SERVICE), 0) > 0);

// The lifecycle entries.
PROBE(SystemEvent_SystemEvent, sizeof(SystemEvent(message)) > 0);
PROBE(DispatchInit, sizeof(DispatchInit(object, lifecycle), 0) > 0);
PROBE(DispatchStart, sizeof(DispatchStart(object, lifecycle), 0) > 0);
PROBE(DispatchStop, sizeof(DispatchStop(object, lifecycle), 0) > 0);
PROBE(DispatchDestroy, sizeof(DispatchDestroy(object, lifecycle), 0) > 0);
PROBE(FinishEntry, sizeof(FinishEntry(), 0) > 0);

// The observer.
PROBE(OObserver_OObserver, sizeof(new OObserver()) > 0);
PROBE(OObserver_SetNotify, sizeof(observer->SetNotify(entry), 0) > 0);
PROBE(OObserver_ConnectHandler, sizeof(observer->ConnectHandler(message, oSUCCESS), 0) > 0);
PROBE(OObserver_NotifyHandler, sizeof(observer->NotifyHandler(message, filled), 0) > 0);
PROBE(OObserver_SendReady, sizeof(observer->SendReady(READY_ON, event.senderId), 0) > 0);
PROBE(OObserver_SendReadyToAll, sizeof(observer->SendReadyToAll(READY_OFF), 0) > 0);

// The notify event and the region of its first item.
PROBE(NotifyEvent_NotifyEvent, sizeof(new NotifyEvent) > 0);
PROBE(NotifyEvent_ItemData, sizeof(Takes<const void*>(event.ItemData(0))) == 1);
PROBE(NotifyEvent_RCData, sizeof(Takes<const RCRegion*>(event.RCData(0))) == 1);
PROBE(NotifyEvent_observerIndex, sizeof(observers[event.observerIndex]) > 0);
PROBE(NotifyEvent_senderId, sizeof(Takes<const SubjectID&>(event.senderId)) == 1);
PROBE(NotifyEvent_itemCount, sizeof(Takes<int>(event.itemCount)) == 1);
PROBE(RCRegion_Base, sizeof(Takes<const void*>(region->Base())) == 1);
PROBE(RCRegion_Size, sizeof(Takes<size_t>(region->Size())) == 1);

// The system log, printf-like.
PROBE(SysLog, sizeof(SysLog(1, "%s : %s %d", "a", "b", 1), 0) > 0);

}  // namespace probe

int main() {
    if (probe::FIRST_PAIR.entry != probe::AnEntry || probe::IMAGE.entryTablePairs != 6) return 1;
    std::printf("sizeof(OObject) %u\n", static_cast<unsigned>(sizeof(OObject)));
    std::printf("sizeof(OObserver) %u\n", static_cast<unsigned>(sizeof(OObserver)));
    std::printf("sizeof(NotifyEvent) %u\n", static_cast<unsigned>(sizeof(NotifyEvent)));
    std::printf("sizeof(SystemEvent) %u\n", static_cast<unsigned>(sizeof(SystemEvent)));
    std::printf("sizeof(EntryPair) %u\n", static_cast<unsigned>(sizeof(EntryPair)));
    std::printf("the platform's headers give the object all it uses\n");
    return 0;
}
