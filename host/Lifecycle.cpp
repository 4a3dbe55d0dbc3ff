// The object model's side of the platform: object identity, the lifecycle
// dispatch with its reply, the end of an entry and the start-up routine.
#include "host/HostIds.h"
#include "host/Message.h"
#include "host/ServiceManager.h"
#include "host/System.h"
#include "platform/EntryTable.h"
#include "platform/OObject.h"
#include "platform/SystemEvent.h"

SystemEvent::SystemEvent(const void* message) {
    host::MessageReader reader(message);
    event_ = reader.Kind();
    sender_ = reader.Sender();
    data_ = static_cast<const uint8_t*>(message) + 12;
}

// One process is one load: the only OObject is the loaded object.
OObject::OObject() : oid(OBJECT_ID_UNDEF) { oid = host::OBJECT_ID_VEDROLUX; }

OObject::~OObject() {}

OStatus OObject::OnInit(const SystemEvent&) { return oSUCCESS; }
OStatus OObject::OnStart(const SystemEvent&) { return oSUCCESS; }
OStatus OObject::OnStop(const SystemEvent&) { return oSUCCESS; }
OStatus OObject::OnDestroy(const SystemEvent&) { return oSUCCESS; }

OStatus OObject::RegisterServiceEntry(const ServiceEntry& entry, const char* name) {
    return host::ServiceManager::Instance().Register(entry, name);
}

namespace {

// Lifecycle replies are two words: 2, then the status.
const int32_t REPLY_WORD = 2;

void ReplyStatus(const OObject& object, OStatus status) {
    host::System::Instance().RecordReply(object.GetObjectID(), REPLY_WORD, status);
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
    ReplyStatus(object, status);
}

void CleanUpServiceEntriesOf(ObjectId oid) {
    host::ServiceManager::Instance().RemoveEntriesOf(oid);
}

void FinishEntry() { host::System::Instance().CountFinish(); }

void StartupEntry(const void*) {
    // Static initialisation has run before the host's main: the instance is
    // built and the table filled.
    int pairs = 0;
    while (EntryTable[pairs].selector != ENTRY_TERMINATOR) ++pairs;
    host::System::Instance().TakeEntryTable(EntryTable, pairs);
}
