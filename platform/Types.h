// Basic identifiers and status codes of the robot's object system.
#ifndef VEDROLUX_PLATFORM_TYPES_H
#define VEDROLUX_PLATFORM_TYPES_H

#include <stdint.h>

// Status of a platform call; 0 is success.
typedef int32_t OStatus;
const OStatus oSUCCESS = 0;
const OStatus oFAIL = 1;
const OStatus oNOT_CONNECTED = 2;
const OStatus oALREADY_CONNECTED = 7;

// Identifier of one object in the system; -1 when undefined.
typedef int32_t ObjectId;
const ObjectId OBJECT_ID_UNDEF = -1;

// Names one entry of an object's entry table.
typedef int32_t Selector;

// One entry of one object: the object and the selector of the entry.
struct ServiceEntry {
    ObjectId oid;
    Selector selector;
};

// Identifies a subject or an observer: its object and the selector of the
// entry through which it is reached (ready entry or notify entry).
struct SubjectID {
    ObjectId oid;
    Selector selector;
};
struct ObserverID {
    ObjectId oid;
    Selector selector;
};
inline bool operator==(const SubjectID& a, const SubjectID& b) {
    return a.oid == b.oid && a.selector == b.selector;
}
inline bool operator==(const ObserverID& a, const ObserverID& b) {
    return a.oid == b.oid && a.selector == b.selector;
}

// Readiness codes an observer sends to its subjects.
const int32_t READY_ON = 3;
const int32_t READY_OFF = 4;

// Identifier of an opened primitive; -1 when undefined.
typedef int32_t PrimitiveId;
const PrimitiveId PRIMITIVE_ID_UNDEF = -1;

// Identifier of a shared-memory region.
typedef int32_t SharedRegionId;

#endif
