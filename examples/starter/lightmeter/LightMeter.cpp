#include "lightmeter/LightMeter.h"

#include <stddef.h>

#include "lightmeter/Level.h"
#include "platform/Console.h"
#include "platform/RCRegion.h"

namespace {

// Service names: class, service, data type, S for a subject or O for an
// observer. The runner's own table connects an observer of the camera's
// image data to the camera; the level goes to whoever the table names.
const char* const LEVEL_SERVICE = "Lightmeter.Level.LightLevel.S";
const char* const IMAGE_SERVICE = "Lightmeter.Image.OFbkImageVectorData.O";

// The selectors OnInit hands to the platform: control, ready, connect, notify.
const Selector CONTROL_SELECTOR = 4;
const Selector READY_SELECTOR = 5;
const Selector CONNECT_SELECTOR = 6;
const Selector NOTIFY_SELECTOR = 7;

ServiceEntry Entry(ObjectId oid, Selector selector) {
    ServiceEntry entry;
    entry.oid = oid;
    entry.selector = selector;
    return entry;
}

}  // namespace

LightMeter::LightMeter() : running(0), frames(0), smoothed(0), brightest(0) {
    subject[0] = NULL;
    observer[0] = NULL;
}

LightMeter::~LightMeter() {}

OStatus LightMeter::OnInit(const SystemEvent&) {
    // Owned by the instance for the life of the process; never deleted.
    subject[0] = new OSubject();
    observer[0] = new OObserver();
    RegisterServiceEntry(Entry(oid, CONTROL_SELECTOR), LEVEL_SERVICE);
    RegisterServiceEntry(Entry(oid, CONNECT_SELECTOR), IMAGE_SERVICE);
    subject[0]->SetReadyEntry(Entry(oid, READY_SELECTOR));
    observer[0]->SetNotify(Entry(oid, NOTIFY_SELECTOR));
    return oSUCCESS;
}

OStatus LightMeter::OnStart(const SystemEvent&) {
    running = 1;
    observer[0]->SendReadyToAll(READY_ON);
    return oSUCCESS;
}

OStatus LightMeter::OnStop(const SystemEvent&) {
    running = 0;
    subject[0]->ClearAllBuffers();
    observer[0]->SendReadyToAll(READY_OFF);
    return oSUCCESS;
}

OStatus LightMeter::OnDestroy(const SystemEvent&) { return oSUCCESS; }

void LightMeter::NotifyImage(const NotifyEvent& event) {
    if (!running) return;
    const uint8_t* block = static_cast<const uint8_t*>(event.ItemData(0));
    const RCRegion* region = event.RCData(0);
    uint32_t mean = 0;
    if (block == NULL || region == NULL ||
        !MeanLuminance(block, RegionRoom(region->Base(), region->Size(), block), &mean)) {
        SysLog(1, "%s : %s %d", "LightMeter::NotifyImage()", "MeanLuminance() FAILED",
               event.itemCount);
    } else {
        ++frames;
        smoothed = Smoothed(smoothed, mean, frames);
        if (mean > brightest) brightest = mean;
        // A record only for an observer ready for it: one not ready misses
        // this frame's and gets the next.
        if (subject[0]->IsAnyReady()) {
            RCRegion* level = new RCRegion(LEVEL_RECORD_SIZE);
            WriteLevelRecord(static_cast<uint8_t*>(level->Base()), frames, mean, smoothed,
                             brightest);
            subject[0]->SetData(level);
            subject[0]->NotifyObservers();
            // The subject holds its own reference until the observers are done.
            level->RemoveReference();
        }
    }
    observer[0]->SendReady(READY_ON, event.senderId);
}
