// The table through which the system reaches the object's entries.
#ifndef VEDROLUX_PLATFORM_ENTRYTABLE_H
#define VEDROLUX_PLATFORM_ENTRYTABLE_H

#include "platform/Types.h"

// An entry takes the address of the message and returns nothing.
typedef void (*EntryFunction)(const void* message);

struct EntryPair {
    Selector selector;
    EntryFunction entry;
};

const Selector ENTRY_TERMINATOR = -1;

// Defined by the object: its pairs in selector order, then {-1, StartupEntry};
// its image (platform/ObjectImage.h) says how many pairs come before the
// terminator.
extern EntryPair EntryTable[];

// The platform's start-up routine: runs first, after static initialisation,
// and hands EntryTable to the system.
void StartupEntry(const void* message);

#endif
