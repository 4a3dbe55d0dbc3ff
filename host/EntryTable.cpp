// The platform's start-up routine: the one place where the system reaches
// into the object, taking the entry table the object defines.
#include "platform/EntryTable.h"

#include "host/System.h"

void StartupEntry(const void*) {
    // Static initialisation has run before the host's main: the instance is
    // built and the table filled.
    int pairs = 0;
    while (EntryTable[pairs].selector != ENTRY_TERMINATOR) ++pairs;
    host::System::Instance().TakeEntryTable(EntryTable, pairs);
}
