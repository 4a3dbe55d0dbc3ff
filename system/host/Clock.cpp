/*
 * Keeps the reading in now_ while simulated and as the distance from wallStart_ in real time;
 * SetMode converts one into the other, so the reading carries on across a switch.
 */
#include "host/Clock.h"

#include <thread>

namespace host {

void Clock::SetMode(Mode mode) {
    if (mode == REAL_TIME && mode_ != REAL_TIME)
        wallStart_ = std::chrono::steady_clock::now() - std::chrono::microseconds(now_);
    // Now() has to run before mode_ changes, while it still measures from wallStart_.
    if (mode == SIMULATED && mode_ != SIMULATED) now_ = Now();
    mode_ = mode;
}

SimTime Clock::Now() const {
    if (mode_ == SIMULATED) return now_;
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 wallStart_)
        .count();
}

void Clock::Charge(SimTime duration) {
    if (mode_ == SIMULATED && duration > 0) now_ += duration;
}

void Clock::AdvanceTo(SimTime time) {
    if (mode_ == SIMULATED) {
        if (time > now_) now_ = time;
        return;
    }
    std::this_thread::sleep_until(wallStart_ + std::chrono::microseconds(time));
}

}  // namespace host
