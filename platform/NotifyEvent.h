// What an observer fills from one notify message.
#ifndef VEDROLUX_PLATFORM_NOTIFYEVENT_H
#define VEDROLUX_PLATFORM_NOTIFYEVENT_H

#include <stddef.h>
#include <stdint.h>

#include "platform/RCRegion.h"
#include "platform/Types.h"

// Most data items one notify message can carry.
const int32_t NOTIFY_MAX_ITEMS = 16;

struct NotifyEvent {
    // Empty: observer index 0, sender unset (all -1), no items.
    NotifyEvent();

    // Start address of item i's data (its region's base plus the item's
    // offset in it); null when i is out of range or the item's region has no
    // reference left.
    const void* ItemData(int32_t index) const;
    // Item i's region, or null when i is out of range.
    RCRegion* RCData(int32_t index) const;

    int32_t observerIndex;
    SubjectID senderId;
    int32_t itemCount;
    RCRegion* items[NOTIFY_MAX_ITEMS];
    // Where each item starts in its region, in bytes.
    size_t itemOffsets[NOTIFY_MAX_ITEMS];
};

#endif
