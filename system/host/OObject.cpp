// The object model's side of the platform: object identity, the lifecycle
// dispatch with its reply, and the end of an entry.
#include "platform/OObject.h"

#include <cstdio>

#include "host/ServiceManager.h"
#include "host/System.h"

// An object's instance is built by its static initialisation, as the system
// loads its image: it takes the identifier the system gives that object.
// One linked into a program is built before main, before any system: it has
// the first identifier systems give.
OObject::OObject() : oid(OBJECT_ID_UNDEF) {
    host::System* system = host::CurrentSystem();
    oid = system != nullptr ? system->ObjectBeingLoaded() : host::ObjectIdPlan().first;
}

OObject::~OObject() {}

OStatus OObject::OnInit(const SystemEvent&) { return oSUCCESS; }
OStatus OObject::OnStart(const SystemEvent&) { return oSUCCESS; }
OStatus OObject::OnStop(const SystemEvent&) { return oSUCCESS; }
OStatus OObject::OnDestroy(const SystemEvent&) { return oSUCCESS; }

// A service on a selector the object's table lacks can never be reached: said
// once, when it is registered, in the object's terms. The platform finds an
// entry by its selector, so a table with gaps is no mistake.
OStatus OObject::RegisterServiceEntry(const ServiceEntry& entry, const char* name) {
    const host::System& system = host::Current();
    const host::LoadedObject* object = system.Object(entry.oid);
    if (object != nullptr && !system.HasEntry(entry.oid, entry.selector))
        std::fprintf(stderr,
                     "host: %s registered \"%s\" on selector %d, which its entry table lacks\n",
                     object->name.c_str(), name, static_cast<int>(entry.selector));
    return host::Current().Services().Register(entry, name);
}

namespace {

// Lifecycle replies are two words: 2, then the status.
const int32_t REPLY_WORD = 2;

void ReplyStatus(const OObject& object, OStatus status) {
    host::Current().RecordReply(object.GetObjectID(), REPLY_WORD, status);
}

}  // namespace

void DispatchInit(OObject& object, const SystemEvent& event) {
    ReplyStatus(object, object.OnInit(event));
}

void DispatchStart(OObject& object, const SystemEvent& event) {
    ReplyStatus(object, object.OnStart(event));
}

void DispatchStop(OObject& object, const SystemEvent& event) {
    ReplyStatus(object, object.OnStop(event));
}

void DispatchDestroy(OObject& object, const SystemEvent& event) {
    OStatus status = object.OnDestroy(event);
    CleanUpServiceEntriesOf(object.GetObjectID());
    // Destroy is final: no message reaches the object after it.
    host::Current().MarkDestroyed(object.GetObjectID());
    ReplyStatus(object, status);
}

void CleanUpServiceEntriesOf(ObjectId oid) { host::Current().Services().RemoveEntriesOf(oid); }

void FinishEntry() { host::Current().CountFinish(); }
