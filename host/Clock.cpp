/*
 * Keeps one process-wide time in microseconds: either a counter that Charge and AdvanceTo move, or
 * the steady clock measured from wallStart_. Switching modes carries the present reading over.
 */
#include "host/Clock.h"

#include <thread>

#include "host/HostState.h"

namespace host {

Clock& Clock::Instance() {
    static Clock clock;
    return clock;
}

void Clock::Reset() {
    mode_ = SIMULATED;
    now_ = 0;
}

void Clock::SetMode(Mode mode) {
    // With now_ at 5000 the start is put 5000 microseconds in the past, so Now() goes on from
    // 5000.
    if (mode == REAL_TIME && mode_ != REAL_TIME)
        wallStart_ = std::chrono::steady_clock::now() - std::chrono::microseconds(now_);
    // Must come before mode_ changes, since Now() picks its source by mode_.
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

namespace {

void ResetClock() { Clock::Instance().Reset(); }

const HostStateReset RESET(ResetClock);

}  // namespace

}  // namespace host
