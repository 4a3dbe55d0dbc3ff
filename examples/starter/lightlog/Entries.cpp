// The one instance of the light log and the entries the system reaches it by.
#include "lightlog/LightLog.h"
#include "platform/EntryTable.h"
#include "platform/NotifyEvent.h"
#include "platform/OObject.h"
#include "platform/SystemEvent.h"

namespace {

// Every entry below works on this one object. Its constructor leaves observer[0] null, so
// ConnectEntry and NotifyEntry depend on InitEntry having run OnInit first.
LightLog self;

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

void ConnectEntry(const void* message) {
    self.observer[0]->ConnectHandler(message, oSUCCESS);
    FinishEntry();
}

// NotifyHandler must fill the event before NotifyLevel reads the record and sender from it.
void NotifyEntry(const void* message) {
    NotifyEvent event;
    self.observer[0]->NotifyHandler(message, &event);
    self.NotifyLevel(event);
    FinishEntry();
}

}  // namespace

// Selectors 4 and 5 must stay equal to CONNECT_SELECTOR and NOTIFY_SELECTOR in LightLog.cpp, which
// OnInit registers; the extra element holds the terminator.
EntryPair EntryTable[LIGHTLOG_ENTRY_PAIRS + 1] = {
    {0, InitEntry},    {1, StartEntry},   {2, StopEntry},
    {3, DestroyEntry}, {4, ConnectEntry}, {5, NotifyEntry},
    {ENTRY_TERMINATOR, StartupEntry},
};
