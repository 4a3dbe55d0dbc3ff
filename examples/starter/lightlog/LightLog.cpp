/*
 * Turns each level record that arrives into one console line and asks the sender for the next.
 * OnInit creates the observer and registers its selectors, and OnStart and OnStop switch the
 * running flag that NotifyLevel tests. NotifyLevel bounds the record by its region, LevelLine
 * decodes and formats it, and lastFrame carries the frame number from one printed record to the
 * next so that gaps can be counted.
 */
#include "lightlog/LightLog.h"

#include <stddef.h>
#include <stdio.h>
#include <string.h>

#include "platform/Console.h"
#include "platform/RCRegion.h"

namespace {

const char* const LEVEL_SERVICE = "Lightlog.Level.LightLevel.O";
const Selector CONNECT_SELECTOR = 4;
const Selector NOTIFY_SELECTOR = 5;
const uint32_t LEVEL_RECORD_SIZE = 16;

ServiceEntry Entry(ObjectId oid, Selector selector) {
    ServiceEntry entry;
    entry.oid = oid;
    entry.selector = selector;
    return entry;
}

// Built from single bytes, so the record needs no alignment and the host's byte order does not
// matter.
uint32_t LoadUint32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

bool LevelLine(const uint8_t* record, uint32_t recordSize, uint32_t lastFrame, char* text,
               uint32_t size, uint32_t* frame) {
    if (record == NULL || recordSize < LEVEL_RECORD_SIZE) return false;
    *frame = LoadUint32(record);
    const uint32_t mean = LoadUint32(record + 4);
    // Fixed point with 8 fraction bits: 25700 gives (2570000 + 128) / 256 = 10039 hundredths,
    // printed as 100.39.
    const uint32_t smoothed = LoadUint32(record + 8);
    const uint32_t brightest = LoadUint32(record + 12);
    // After frame 10, frame 14 gives 14 - 10 - 1 = 3 missed. A frame number that repeats or goes
    // back gives 0, which also keeps the subtraction from wrapping.
    const uint32_t missed = lastFrame != 0 && *frame > lastFrame + 1 ? *frame - lastFrame - 1 : 0;
    // Hundredths of the smoothed level, rounded.
    const uint32_t hundredths = (smoothed * 100 + 128) / 256;
    char line[128];
    sprintf(line, "light %u: level %u, smoothed %u.%02u, brightest %u, missed %u\n",
            static_cast<unsigned>(*frame), static_cast<unsigned>(mean),
            static_cast<unsigned>(hundredths / 100), static_cast<unsigned>(hundredths % 100),
            static_cast<unsigned>(brightest), static_cast<unsigned>(missed));
    // The terminator needs a byte too, so a length equal to size fails. By then *frame is already
    // set, but text is untouched.
    if (strlen(line) >= size) return false;
    memcpy(text, line, strlen(line) + 1);
    return true;
}

LightLog::LightLog() : running(0), lastFrame(0) { observer[0] = NULL; }

LightLog::~LightLog() {}

OStatus LightLog::OnInit(const SystemEvent&) {
    observer[0] = new OObserver();
    RegisterServiceEntry(Entry(oid, CONNECT_SELECTOR), LEVEL_SERVICE);
    observer[0]->SetNotify(Entry(oid, NOTIFY_SELECTOR));
    return oSUCCESS;
}

OStatus LightLog::OnStart(const SystemEvent&) {
    // Set before readiness goes out, since NotifyLevel drops whatever comes while this is 0.
    running = 1;
    observer[0]->SendReadyToAll(READY_ON);
    return oSUCCESS;
}

OStatus LightLog::OnStop(const SystemEvent&) {
    running = 0;
    observer[0]->SendReadyToAll(READY_OFF);
    return oSUCCESS;
}

OStatus LightLog::OnDestroy(const SystemEvent&) { return oSUCCESS; }

void LightLog::NotifyLevel(const NotifyEvent& event) {
    if (!running) return;
    const uint8_t* record = static_cast<const uint8_t*>(event.ItemData(0));
    const RCRegion* region = event.RCData(0);
    char line[128];
    uint32_t frame = 0;
    // The bytes from the record's first to its region's end; none when it
    // lies outside the region.
    size_t room = 0;
    if (region != NULL && record != NULL) {
        const uint8_t* base = static_cast<const uint8_t*>(region->Base());
        // A record exactly at the region's end passes with room 0, which LevelLine then refuses as
        // too short.
        if (record >= base && record <= base + region->Size())
            room = region->Size() - static_cast<size_t>(record - base);
    }
    if (LevelLine(record, static_cast<uint32_t>(room), lastFrame, line, sizeof line, &frame)) {
        SysPrint("%s", line);
        // Moves only after a printed line, so a record that failed is counted as missed by the
        // next good one.
        lastFrame = frame;
    } else {
        SysLog(1, "%s : %s %d", "LightLog::NotifyLevel()", "LevelLine() FAILED", event.itemCount);
    }
    // Sent after a failure too, or the sender would not learn that the next record is wanted. It
    // comes last because SendReady releases the region the record lies in.
    observer[0]->SendReady(READY_ON, event.senderId);
}
