/*
 * Integer arithmetic links frame numbers to capture times.
 */
#include "rig/FrameTimes.h"

namespace rig {

host::SimTime FrameTime(int64_t frame) {
    return (frame * host::MICROSECONDS_PER_SECOND + CAMERA_FRAMES_PER_SECOND - 1) /
           CAMERA_FRAMES_PER_SECOND;
}

int64_t FirstFrameAtOrAfter(host::SimTime time) {
    // Only an estimate: time 33335 gives frame 1, captured at 33334, so the first loop moves on to
    // 2.
    int64_t frame = time * CAMERA_FRAMES_PER_SECOND / host::MICROSECONDS_PER_SECOND;
    if (frame < 1) frame = 1;
    while (FrameTime(frame) < time) ++frame;
    while (frame > 1 && FrameTime(frame - 1) >= time) --frame;
    return frame;
}

}  // namespace rig
