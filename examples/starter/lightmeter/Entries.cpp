// The one instance of the light meter and the entries the system reaches it by.
#include "lightmeter/LightMeter.h"
#include "platform/EntryTable.h"
#include "platform/NotifyEvent.h"
#include "platform/OObject.h"
#include "platform/SystemEvent.h"

namespace {

// Shared by all the entries below. The subject and observer pointers are null until InitEntry runs
// OnInit, so the last four entries rely on that having happened.
LightMeter self;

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

void ControlEntry(const void* message) {
    self.subject[0]->ControlHandler(message, oSUCCESS);
    FinishEntry();
}

// Records the readiness that NotifyImage later asks for through IsAnyReady before it makes a level
// record.
void ReadyEntry(const void* message) {
    self.subject[0]->ReadyHandler(message);
    FinishEntry();
}

void ConnectEntry(const void* message) {
    self.observer[0]->ConnectHandler(message, oSUCCESS);
    FinishEntry();
}

// The event lives on this stack frame, so NotifyImage must be done with it before the entry
// returns.
void NotifyEntry(const void* message) {
    NotifyEvent event;
    self.observer[0]->NotifyHandler(message, &event);
    self.NotifyImage(event);
    FinishEntry();
}

}  // namespace

// Selectors 4 to 7 must match the constants OnInit registers in LightMeter.cpp; a pair added here
// also changes LIGHTMETER_ENTRY_PAIRS.
EntryPair EntryTable[LIGHTMETER_ENTRY_PAIRS + 1] = {
    {0, InitEntry},    {1, StartEntry},   {2, StopEntry},    {3, DestroyEntry},
    {4, ControlEntry}, {5, ReadyEntry},   {6, ConnectEntry}, {7, NotifyEntry},
    {ENTRY_TERMINATOR, StartupEntry},
};
