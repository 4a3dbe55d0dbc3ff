// The platform's start-up routine: the one place where the system reaches
// into an object, taking the entry table its image holds.
#include "platform/EntryTable.h"

#include "host/System.h"

void StartupEntry(const void*) {
    // Static initialisation ran as the image was mapped: the instance is
    // built and the table filled.
    const EntryPair* table = host::Current().TableBeingLoaded();
    if (table == nullptr) return;
    int pairs = 0;
    while (table[pairs].selector != ENTRY_TERMINATOR) ++pairs;
    host::Current().TakeEntryTable(table, pairs);
}
