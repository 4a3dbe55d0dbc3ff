// The emulated system's time: simulated by default, so that a run is the
// same on every machine, or the wall clock for watching a run live.
//
// Simulated time moves only when something is charged to it (the medium's
// files, a handler's own work) or when the system takes a message
// whose time has come; the host's own speed never shows in it.
#ifndef VEDROLUX_HOST_CLOCK_H
#define VEDROLUX_HOST_CLOCK_H

#include <chrono>
#include <cstdint>

namespace host {

// Microseconds since the object was loaded.
typedef int64_t SimTime;

const SimTime MICROSECONDS_PER_SECOND = 1000000;
const SimTime MICROSECONDS_PER_MILLISECOND = 1000;

class Clock {
  public:
    enum Mode { SIMULATED, REAL_TIME };

    // REAL_TIME: from now on the clock reads the wall clock, counted from
    // the clock's present reading.
    void SetMode(Mode mode);
    Mode GetMode() const { return mode_; }

    SimTime Now() const;
    // Time the emulated system spent: moves simulated time on by `duration`;
    // in real time the wall clock has already counted it.
    void Charge(SimTime duration);
    // Waits for `time` if it is still to come: simulated time jumps there, real
    // time sleeps until then.
    void AdvanceTo(SimTime time);

  private:
    Mode mode_ = SIMULATED;
    SimTime now_ = 0;
    std::chrono::steady_clock::time_point wallStart_;
};

}  // namespace host

#endif
