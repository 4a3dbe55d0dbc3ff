// What an object's files cost in simulated time: the medium charges a fixed
// latency for every file an object opens and the file's bytes at its write
// speed, as the object opens and closes its files. (A handler's own work
// beside its files is a cost the rig gives the system: System.h.) The
// defaults stand for a slow removable flash medium; they are an assumption,
// not a measurement.
#ifndef VEDROLUX_HOST_OBJECTTIME_H
#define VEDROLUX_HOST_OBJECTTIME_H

#include <cstdint>
#include <cstdio>
#include <set>

#include "host/Clock.h"

namespace host {

// 20 ms to open, find room for and close a file on the medium.
const int64_t DEFAULT_MEDIUM_LATENCY_MS = 20;
// 500 000 bytes a second written.
const int64_t DEFAULT_MEDIUM_SPEED = 500000;

struct MediumModel {
    SimTime latency = DEFAULT_MEDIUM_LATENCY_MS * MICROSECONDS_PER_MILLISECOND;
    // 0 or less: the bytes cost nothing, only the latency.
    int64_t bytesPerSecond = DEFAULT_MEDIUM_SPEED;
};

// A system's medium in time: its model and the streams whose bytes it
// charges as they are closed.
struct MediumTime {
    MediumModel model;
    std::set<FILE*> streams;
};

// Of the current system.
void SetMediumModel(const MediumModel& model);
const MediumModel& GetMediumModel();
// The time `bytes` take to be written, rounded up to a whole microsecond.
SimTime MediumWriteTime(int64_t bytes);

// Called by the medium's fopen for a path on the medium: the latency is
// charged, and the stream's bytes when it is closed. `stream` may be null
// (a file that could not be opened still cost the medium its look).
void MediumFileOpened(FILE* stream);
// Called before a stream is closed: charges its bytes if it is the medium's.
void MediumFileClosing(FILE* stream);

}  // namespace host

#endif
