/*
 * Looks up the items of a notification, giving null for an index below zero or past either limit,
 * and no data for a region without references.
 */
#include "platform/NotifyEvent.h"

NotifyEvent::NotifyEvent()
    : observerIndex(0), senderId{-1, -1}, itemCount(0), items{}, itemOffsets{} {}

RCRegion* NotifyEvent::RCData(int32_t index) const {
    if (index < 0 || index >= itemCount || index >= NOTIFY_MAX_ITEMS) return nullptr;
    return items[index];
}

const void* NotifyEvent::ItemData(int32_t index) const {
    RCRegion* region = RCData(index);
    if (region == nullptr || region->NumberOfReference() <= 0) return nullptr;
    return static_cast<const uint8_t*>(region->Base()) + itemOffsets[index];
}
