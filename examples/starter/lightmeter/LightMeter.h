// The light meter: an object that measures how bright each camera frame is,
// keeps a smoothed level across frames, and publishes both on a subject of
// its own, "Lightmeter.Level.LightLevel.S", as a 16-byte record in a region
// it makes for each frame (lightmeter/Level.h).
#ifndef LIGHTMETER_LIGHTMETER_H
#define LIGHTMETER_LIGHTMETER_H

#include <stdint.h>

#include "platform/NotifyEvent.h"
#include "platform/OObject.h"
#include "platform/OObserver.h"
#include "platform/OSubject.h"
#include "platform/Types.h"

// Pairs of the entry table ahead of its terminator: the four lifecycle
// entries, the subject's control (4) and ready (5) entries, the observer's
// connect (6) and notify (7) entries.
const int32_t LIGHTMETER_ENTRY_PAIRS = 8;

class LightMeter : public OObject {
  public:
    LightMeter();
    virtual ~LightMeter();

    virtual OStatus OnInit(const SystemEvent& event);
    virtual OStatus OnStart(const SystemEvent& event);
    virtual OStatus OnStop(const SystemEvent& event);
    virtual OStatus OnDestroy(const SystemEvent& event);

    // Measures one camera frame and publishes the level; readiness goes back
    // to the camera whatever happened.
    void NotifyImage(const NotifyEvent& event);

    OSubject* subject[1];
    OObserver* observer[1];
    // 1 from OnStart to OnStop: frames that come while it is 0 are ignored.
    int32_t running;
    // Kept across frames: the frames measured since the object was loaded,
    // the smoothed level (256 times the mean luminance) and the brightest
    // frame's mean.
    uint32_t frames;
    uint32_t smoothed;
    uint32_t brightest;
};

#endif
