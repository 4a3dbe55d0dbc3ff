// The one instance of the object and the entries the system reaches it by.
#include <cstring>

#include "object/Vedrolux.h"
#include "platform/EntryTable.h"
#include "platform/NotifyEvent.h"
#include "platform/OObject.h"
#include "platform/SystemEvent.h"

namespace {

Vedrolux self;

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

// Bytes 8 to 11 of a message: the sender's ObjectId, a word the platform
// writes in the CPU's own byte order; copied, as the message may stand at
// any address.
ObjectId MessageSender(const void* message) {
    ObjectId sender;
    std::memcpy(&sender, static_cast<const unsigned char*>(message) + 8, sizeof sender);
    return sender;
}

void ControlEntry(const void* message) {
    self.subject[0]->ControlHandler(message, oSUCCESS);
    // The object's own control messages come by a direct call from its
    // communication library, not from the system: nothing to finish.
    if (MessageSender(message) == self.subject[0]->GetID().oid) return;
    FinishEntry();
}

void ReadyEntry(const void* message) {
    self.subject[0]->ReadyHandler(message);
    FinishEntry();
}

void ConnectEntry(const void* message) {
    self.observer[0]->ConnectHandler(message, oSUCCESS);
    FinishEntry();
}

void NotifyEntry(const void* message) {
    NotifyEvent event;
    self.observer[0]->NotifyHandler(message, &event);
    self.NotifyImage(event);
    FinishEntry();
}

}  // namespace

EntryPair EntryTable[] = {
    {0, InitEntry},    {1, StartEntry},   {2, StopEntry},
    {3, DestroyEntry}, {4, ControlEntry}, {5, ReadyEntry},
    {6, ConnectEntry}, {7, NotifyEntry},  {ENTRY_TERMINATOR, StartupEntry},
};
