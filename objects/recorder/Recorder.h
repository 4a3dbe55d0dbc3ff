// The frame recorder: an object that keeps every frame the camera sends it
// while it runs as one file on the medium, so that what a robot's camera saw
// can be played back on a PC.
#ifndef RECORDER_RECORDER_H
#define RECORDER_RECORDER_H

#include <stdint.h>

#include "platform/NotifyEvent.h"
#include "platform/OObject.h"
#include "platform/OObserver.h"
#include "platform/Types.h"
#include "recorder/FrameFiles.h"

// Pairs of the entry table ahead of its terminator: the four lifecycle
// entries, then the observer's connect (4) and notify (5) entries.
const int32_t RECORDER_ENTRY_PAIRS = 6;

class Recorder : public OObject {
  public:
    Recorder();
    virtual ~Recorder();

    virtual OStatus OnInit(const SystemEvent& event);
    virtual OStatus OnStart(const SystemEvent& event);
    virtual OStatus OnStop(const SystemEvent& event);
    virtual OStatus OnDestroy(const SystemEvent& event);

    // Records one image notification; see recorder/RecordFrame.cpp.
    void NotifyImage(const NotifyEvent& event);

    OObserver* observer[1];
    // 1 from OnStart to OnStop: frames that come while it is 0 are ignored.
    int32_t running;
    // The number the next file is tried at; 0 until the medium has been
    // looked at, which the first frame to record does.
    int32_t nextNumber;
    // Set by the first failed file or when the names run out: from then on
    // frames are answered and nothing is written.
    int32_t finished;
    // The path of the file being written: a frame allocates nothing.
    char path[FRAME_FILE_PATH_SIZE];
};

#endif
