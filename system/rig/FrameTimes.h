// The camera's frame times: frame k is captured at k / 30 s of the system's
// clock, whether or not anyone is ready for it.
#ifndef VEDROLUX_RIG_FRAMETIMES_H
#define VEDROLUX_RIG_FRAMETIMES_H

#include <cstdint>

#include "host/Clock.h"

namespace rig {

// The camera takes two interlaced fields per frame, 30 frames a second.
const int64_t CAMERA_FRAMES_PER_SECOND = 30;

// When the camera captures frame k: k / 30 s, rounded up to a whole microsecond.
host::SimTime FrameTime(int64_t frame);
// The first frame, counted from 1, that the camera captures at or after `time`.
int64_t FirstFrameAtOrAfter(host::SimTime time);

}  // namespace rig

#endif
