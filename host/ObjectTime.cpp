/*
 * Charges file work to the simulated clock: a latency at each open, then a transfer time at close.
 * The set of open streams links the two, and closing must be reported before the real close
 * because the position is still read from the stream.
 */
#include "host/ObjectTime.h"

#include "host/HostState.h"

#include <set>

namespace host {

namespace {

MediumModel& Model() {
    static MediumModel model;
    return model;
}

std::set<FILE*>& OpenStreams() {
    static std::set<FILE*> streams;
    return streams;
}

}  // namespace

void SetMediumModel(const MediumModel& model) { Model() = model; }

const MediumModel& GetMediumModel() { return Model(); }

SimTime MediumWriteTime(int64_t bytes) {
    if (bytes <= 0 || Model().bytesPerSecond <= 0) return 0;
    // Rounds up, so one byte at 3000000 bytes a second costs 1 microsecond, not 0.
    return (bytes * MICROSECONDS_PER_SECOND + Model().bytesPerSecond - 1) / Model().bytesPerSecond;
}

void MediumFileOpened(FILE* stream) {
    // Charged for failed opens too.
    Clock::Instance().Charge(Model().latency);
    if (stream != nullptr) OpenStreams().insert(stream);
}

void MediumFileClosing(FILE* stream) {
    if (OpenStreams().erase(stream) == 0) return;
    // Opened with "w": the position is the bytes written through the stream.
    long written = std::ftell(stream);
    if (written > 0) Clock::Instance().Charge(MediumWriteTime(written));
}

namespace {

void ResetMediumModel() { SetMediumModel(MediumModel()); }

const HostStateReset RESET(ResetMediumModel);

}  // namespace

}  // namespace host
