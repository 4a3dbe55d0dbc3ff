// ItemData bounds and regions without references.
#include <gtest/gtest.h>

#include "host/Regions.h"
#include "host/testing/Regions.h"
#include "platform/NotifyEvent.h"
#include "platform/RCRegion.h"

namespace {

TEST(NotifyEvent, StartsEmptyWithAnUnsetSender) {
    NotifyEvent event;
    EXPECT_EQ(event.observerIndex, 0);
    EXPECT_EQ(event.senderId.oid, -1);
    EXPECT_EQ(event.senderId.selector, -1);
    EXPECT_EQ(event.itemCount, 0);
    // With itemCount at 0, index 0 is already past the end, so null is the answer expected here.
    EXPECT_EQ(event.ItemData(0), nullptr);
}

TEST(NotifyEvent, ItemDataIsTheRegionsBaseWithinBoundsOnly) {
    RCRegion* first = new RCRegion(16);
    RCRegion* second = new RCRegion(8);
    NotifyEvent event;
    event.itemCount = 2;
    event.items[0] = first;
    event.items[1] = second;
    EXPECT_EQ(event.ItemData(0), first->Base());
    EXPECT_EQ(event.ItemData(1), second->Base());
    // Valid indices run from 0 to itemCount - 1: with two items, -1 and 2 are the nearest ones
    // outside on either side.
    EXPECT_EQ(event.ItemData(-1), nullptr);
    EXPECT_EQ(event.ItemData(2), nullptr);
    EXPECT_EQ(event.RCData(1)->Size(), 8u);
    // Each region has the one reference that came with its creation. The event stores plain
    // pointers and adds none, so one RemoveReference apiece brings RegionsAlive to 0 while the
    // event still exists.
    first->RemoveReference();
    second->RemoveReference();
    EXPECT_EQ(host::RegionsAlive(), 0u);
}

TEST(NotifyEvent, ItemDataIsNullForARegionWithNoReferenceLeft) {
    RCRegion* region = new RCRegion(16);
    NotifyEvent event;
    event.itemCount = 1;
    event.items[0] = region;
    for (int count : {0, -1}) {
        RCRegionAccess::SetCount(region, count);
        EXPECT_EQ(event.ItemData(0), nullptr) << "count " << count;
    }
    // The count goes back to 1 before the release, so that RemoveReference takes away a last
    // reference as usual.
    RCRegionAccess::SetCount(region, 1);
    EXPECT_EQ(event.ItemData(0), region->Base());
    region->RemoveReference();
}

}  // namespace
