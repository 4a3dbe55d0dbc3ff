// The light log: an object that observes the light meter's level
// ("Lightlog.Level.LightLevel.O", connected by the connection table to
// "Lightmeter.Level.LightLevel.S") and prints one console line for each
// record, saying how many of the meter's frames it missed since the last.
#ifndef LIGHTLOG_LIGHTLOG_H
#define LIGHTLOG_LIGHTLOG_H

#include <stdint.h>

#include "platform/NotifyEvent.h"
#include "platform/OObject.h"
#include "platform/OObserver.h"
#include "platform/Types.h"

// Pairs of the entry table ahead of its terminator: the four lifecycle
// entries, then the observer's connect (4) and notify (5) entries.
const int32_t LIGHTLOG_ENTRY_PAIRS = 6;

class LightLog : public OObject {
  public:
    LightLog();
    virtual ~LightLog();

    virtual OStatus OnInit(const SystemEvent& event);
    virtual OStatus OnStart(const SystemEvent& event);
    virtual OStatus OnStop(const SystemEvent& event);
    virtual OStatus OnDestroy(const SystemEvent& event);

    // Prints one level record; readiness goes back to the meter.
    void NotifyLevel(const NotifyEvent& event);

    OObserver* observer[1];
    int32_t running;
    // The meter's frame count in the last record printed: 0 before the first.
    uint32_t lastFrame;
};

// The line of a record of the meter (16 bytes, four 32-bit little-endian
// numbers: frames, mean, smoothed level times 256, brightest) into `text`
// of `size` bytes; `lastFrame` the frame of the record before, 0 for none.
// False when the record is shorter than 16 bytes.
bool LevelLine(const uint8_t* record, uint32_t recordSize, uint32_t lastFrame, char* text,
               uint32_t size, uint32_t* frame);

#endif
