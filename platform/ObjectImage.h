// What an object's image tells the system that loads it, read before any of
// the object's code runs.
#ifndef VEDROLUX_PLATFORM_OBJECTIMAGE_H
#define VEDROLUX_PLATFORM_OBJECTIMAGE_H

#include <stdint.h>

struct ObjectImage {
    // The object's name in the system.
    const char* objectName;
    // How the system runs the object: "mCOOP" is the cooperative model, one
    // message at a time, each entry to its end.
    const char* executionModel;
    // Pairs of the object's EntryTable ahead of its terminator.
    int32_t entryTablePairs;
};

// Defined by the object, beside its code. Constant data: it needs no static
// initialisation.
extern const ObjectImage OBJECT_IMAGE;

#endif
