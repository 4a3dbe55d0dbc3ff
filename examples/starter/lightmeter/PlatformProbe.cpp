// Do a platform's headers give the light meter what it uses? Compile this
// file against them as the object is compiled (C++98, the include root that
// holds platform/): every check below is a declaration, a member or a call
// written as the object writes it, inside sizeof, so nothing is called and
// nothing needs linking; the first error names the first thing missing.
// Run, it prints the sizes of the classes the object makes.
// The file is also the object's platform contract: each line
// "//| kind | name | what the object relies on" states one platform name the
// object uses, above the check of it. The build makes the contract's table
// from these lines (lightmeter-platform-contract.md) and its runtime test
// checks them against the object's files.
#include <stddef.h>
#include <stdint.h>

#include <cstdio>

#include "platform/Console.h"
#include "platform/EntryTable.h"
#include "platform/NotifyEvent.h"
#include "platform/OObject.h"
#include "platform/OObserver.h"
#include "platform/OSubject.h"
#include "platform/ObjectImage.h"
#include "platform/RCRegion.h"
#include "platform/SystemEvent.h"
#include "platform/Types.h"

namespace probe {

// Declared, never defined: sizeof(Takes<T>(e)) compiles only where e
// converts to T.
template <typename T>
char Takes(T value);

// A compile-time check: an array of size -1 (an error naming the check)
// where the condition does not hold.
#define PROBE(name, condition) typedef char name[(condition) ? 1 : -1]

//| type | OStatus | an integer status, returned by the lifecycle operations
PROBE(OStatus_is_integral, static_cast<OStatus>(1) / 2 == 0);
//| constant | oSUCCESS | 0: success, and the status that accepts a connection
PROBE(oSUCCESS_is_0, oSUCCESS == 0);
//| type | ObjectId | the object's own id, put in its service entries
PROBE(ObjectId_is_32_bits, sizeof(ObjectId) == 4);
//| type | Selector | 32 bits, signed: the selectors 0 to 7 and -1 of the entry table
PROBE(Selector_is_32_bits_signed, sizeof(Selector) == 4 && static_cast<Selector>(-1) < 0);
//| constant | READY_ON | 3: the camera may send the next notification
PROBE(READY_ON_is_3, READY_ON == 3);
//| constant | READY_OFF | 4: the camera sends no more
PROBE(READY_OFF_is_4, READY_OFF == 4);
//| constant | ENTRY_TERMINATOR | -1: the selector of the last pair
PROBE(ENTRY_TERMINATOR_is_minus_1, ENTRY_TERMINATOR == -1);

void AnEntry(const void*);
void AnEntry(const void*) {}
const EntryPair FIRST_PAIR = {0, AnEntry};
const ObjectImage IMAGE = {"lightmeter", "mCOOP", 8};

// A class derived from OObject as LightMeter is.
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

// Declared only, named inside sizeof, never read.
extern const void* message;
extern ProbeObject& object;
extern const SystemEvent& lifecycle;
extern ServiceEntry entry;
extern OSubject* subject;
extern OObserver* observer;
extern NotifyEvent* filled;
extern const NotifyEvent& event;
extern const RCRegion* region;
extern RCRegion* level;
extern const char* const SERVICE;

//| type | EntryPair | an aggregate of a Selector selector and an EntryFunction entry, in that order
PROBE(EntryPair_selector, sizeof(Takes<Selector>(FIRST_PAIR.selector)) == 1);
PROBE(EntryPair_entry, sizeof(Takes<EntryFunction>(FIRST_PAIR.entry)) == 1);
//| type | EntryFunction | void (*)(const void* message)
//| function | StartupEntry | the platform's start-up routine: its address stands in the terminator pair
PROBE(EntryFunction_StartupEntry, sizeof(Takes<EntryFunction>(StartupEntry)) == 1);
//| defined | EntryTable | EntryPair[9]: the eight pairs, then the terminator
PROBE(EntryTable_its_pairs, sizeof(Takes<EntryPair*>(EntryTable)) == 1);
//| type | ObjectImage | an aggregate of objectName, executionModel and entryTablePairs
//| defined | OBJECT_IMAGE | const ObjectImage {"lightmeter", "mCOOP", 8}
PROBE(OBJECT_IMAGE_an_ObjectImage, sizeof(Takes<const ObjectImage*>(&OBJECT_IMAGE)) == 1);

//| class | OObject | the base of LightMeter, whose one instance is static
//| virtual | OObject::OnInit | OStatus (const SystemEvent&), the virtual slot after the destructor
PROBE(OObject_OnInit, sizeof(Takes<Lifecycle>(&OObject::OnInit)) == 1);
//| virtual | OObject::OnStart | OStatus (const SystemEvent&), next slot
PROBE(OObject_OnStart, sizeof(Takes<Lifecycle>(&OObject::OnStart)) == 1);
//| virtual | OObject::OnStop | OStatus (const SystemEvent&), next slot
PROBE(OObject_OnStop, sizeof(Takes<Lifecycle>(&OObject::OnStop)) == 1);
//| virtual | OObject::OnDestroy | OStatus (const SystemEvent&), next slot
PROBE(OObject_OnDestroy, sizeof(Takes<Lifecycle>(&OObject::OnDestroy)) == 1);
//| function | OObject::OObject | default constructor: oid holds the object's own identifier
//| function | OObject::~OObject | virtual destructor, called at static destruction
PROBE(OObject_OObject, sizeof(new ProbeObject) > 0);
//| type | ServiceEntry | a struct with members oid and selector, built member by member
//| member | ServiceEntry::oid | written: the object's own oid
//| member | OObject::oid | protected ObjectId, read by the derived class as its own id
PROBE(ServiceEntry_oid, sizeof(entry.oid = object.OwnId()) > 0);
//| member | ServiceEntry::selector | written: 4 to 7
PROBE(ServiceEntry_selector, sizeof(entry.selector = 4) > 0);
//| function | OObject::RegisterServiceEntry | (const ServiceEntry&, const char* name); result not examined
PROBE(OObject_RegisterServiceEntry, sizeof(object.RegisterServiceEntry(entry, SERVICE), 0) > 0);

//| class | SystemEvent | built on a lifecycle entry's stack; never read
//| function | SystemEvent::SystemEvent | (const void* message)
PROBE(SystemEvent_SystemEvent, sizeof(SystemEvent(message)) > 0);
//| function | DispatchInit | (OObject&, const SystemEvent&): runs OnInit and replies its status
PROBE(DispatchInit, sizeof(DispatchInit(object, lifecycle), 0) > 0);
//| function | DispatchStart | (OObject&, const SystemEvent&): runs OnStart and replies its status
PROBE(DispatchStart, sizeof(DispatchStart(object, lifecycle), 0) > 0);
//| function | DispatchStop | (OObject&, const SystemEvent&): runs OnStop and replies its status
PROBE(DispatchStop, sizeof(DispatchStop(object, lifecycle), 0) > 0);
//| function | DispatchDestroy | (OObject&, const SystemEvent&): runs OnDestroy, removes the services, replies
PROBE(DispatchDestroy, sizeof(DispatchDestroy(object, lifecycle), 0) > 0);
//| function | FinishEntry | (): the current message is finished
PROBE(FinishEntry, sizeof(FinishEntry(), 0) > 0);

// The subject of the level.
//| class | OSubject | one made with new in OnInit, never deleted
//| function | OSubject::OSubject | default constructor: unconnected
PROBE(OSubject_OSubject, sizeof(new OSubject()) > 0);
//| function | OSubject::SetReadyEntry | (const ServiceEntry&); result not examined
PROBE(OSubject_SetReadyEntry, sizeof(subject->SetReadyEntry(entry), 0) > 0);
//| function | OSubject::ControlHandler | (const void* message, OStatus), 0 accepting; answers the sender itself
PROBE(OSubject_ControlHandler, sizeof(subject->ControlHandler(message, oSUCCESS), 0) > 0);
//| function | OSubject::ReadyHandler | (const void* message): records the observer's readiness
PROBE(OSubject_ReadyHandler, sizeof(subject->ReadyHandler(message), 0) > 0);
//| function | OSubject::IsAnyReady | () const, a bool: some connected observer is ready
PROBE(OSubject_IsAnyReady, sizeof(Takes<bool>(subject->IsAnyReady())) == 1);
//| function | OSubject::SetData | (RCRegion*): the subject holds a reference of its own until it is sent
PROBE(OSubject_SetData, sizeof(subject->SetData(level), 0) > 0);
//| function | OSubject::NotifyObservers | (): the data to every ready observer; result not examined
PROBE(OSubject_NotifyObservers, sizeof(subject->NotifyObservers(), 0) > 0);
//| function | OSubject::ClearAllBuffers | (): the data held for the observers is released
PROBE(OSubject_ClearAllBuffers, sizeof(subject->ClearAllBuffers(), 0) > 0);

// The observer of the camera.
//| class | OObserver | one made with new in OnInit, never deleted
//| function | OObserver::OObserver | default constructor: unconnected
PROBE(OObserver_OObserver, sizeof(new OObserver()) > 0);
//| function | OObserver::SetNotify | (const ServiceEntry&); result not examined
PROBE(OObserver_SetNotify, sizeof(observer->SetNotify(entry), 0) > 0);
//| function | OObserver::ConnectHandler | (const void* message, OStatus), 0 accepting
PROBE(OObserver_ConnectHandler, sizeof(observer->ConnectHandler(message, oSUCCESS), 0) > 0);
//| function | OObserver::NotifyHandler | (const void* message, NotifyEvent*): fills the event
PROBE(OObserver_NotifyHandler, sizeof(observer->NotifyHandler(message, filled), 0) > 0);
//| type | SubjectID | what OObserver::SendReady takes
//| function | OObserver::SendReady | (int32_t code, const SubjectID& sender): releases the regions held, then sends the code
PROBE(OObserver_SendReady, sizeof(observer->SendReady(READY_ON, event.senderId), 0) > 0);
//| function | OObserver::SendReadyToAll | (int32_t code); result not examined
PROBE(OObserver_SendReadyToAll, sizeof(observer->SendReadyToAll(READY_OFF), 0) > 0);

// The notify event and the regions: the camera's, read; the level's, made.
//| class | NotifyEvent | built on the notify entry's stack
//| function | NotifyEvent::NotifyEvent | default constructor: no items
PROBE(NotifyEvent_NotifyEvent, sizeof(new NotifyEvent) > 0);
//| function | NotifyEvent::ItemData | (int32_t) const, a const void*: item 0's first byte, or null
PROBE(NotifyEvent_ItemData, sizeof(Takes<const void*>(event.ItemData(0))) == 1);
//| function | NotifyEvent::RCData | (int32_t) const, an RCRegion*: item 0's region, or null
PROBE(NotifyEvent_RCData, sizeof(Takes<const RCRegion*>(event.RCData(0))) == 1);
//| member | NotifyEvent::senderId | read: handed to OObserver::SendReady
PROBE(NotifyEvent_senderId, sizeof(Takes<const SubjectID&>(event.senderId)) == 1);
//| member | NotifyEvent::itemCount | read: logged with %d when item 0 cannot be measured
PROBE(NotifyEvent_itemCount, sizeof(Takes<int>(event.itemCount)) == 1);
//| class | RCRegion | the level's made with new for each frame; the camera's read through NotifyEvent::RCData
//| function | RCRegion::RCRegion | (size_t): a region of zero bytes holding one reference
PROBE(RCRegion_RCRegion, sizeof(new RCRegion(16)) > 0);
//| function | RCRegion::Base | () const: the region's first byte
PROBE(RCRegion_Base, sizeof(Takes<const void*>(region->Base())) == 1);
//| function | RCRegion::Size | () const, a size_t: the region's bytes
PROBE(RCRegion_Size, sizeof(Takes<size_t>(region->Size())) == 1);
//| function | RCRegion::RemoveReference | (): the object's own reference given up once the subject holds one
PROBE(RCRegion_RemoveReference, sizeof(level->RemoveReference(), 0) > 0);

//| function | SysLog | (int level, const char* format, ...) printf-like, level 1
PROBE(SysLog, sizeof(SysLog(1, "%s : %s %d", "a", "b", 1), 0) > 0);

}  // namespace probe

int main() {
    if (probe::FIRST_PAIR.entry != probe::AnEntry || probe::IMAGE.entryTablePairs != 8) return 1;
    std::printf("sizeof(OObject) %u\n", static_cast<unsigned>(sizeof(OObject)));
    std::printf("sizeof(OSubject) %u\n", static_cast<unsigned>(sizeof(OSubject)));
    std::printf("sizeof(OObserver) %u\n", static_cast<unsigned>(sizeof(OObserver)));
    std::printf("sizeof(NotifyEvent) %u\n", static_cast<unsigned>(sizeof(NotifyEvent)));
    std::printf("sizeof(RCRegion) %u\n", static_cast<unsigned>(sizeof(RCRegion)));
    std::printf("the platform's headers give the object all it uses\n");
    return 0;
}
