#include "host/ObjectTime.h"

#include "host/System.h"

namespace host {

namespace {

MediumModel& Model() { return Current().MediumTime().model; }

std::set<FILE*>& OpenStreams() { return Current().MediumTime().streams; }

}  // namespace

void SetMediumModel(const MediumModel& model) { Model() = model; }

const MediumModel& GetMediumModel() { return Model(); }

SimTime MediumWriteTime(int64_t bytes) {
    if (bytes <= 0 || Model().bytesPerSecond <= 0) return 0;
    return (bytes * MICROSECONDS_PER_SECOND + Model().bytesPerSecond - 1) / Model().bytesPerSecond;
}

void MediumFileOpened(FILE* stream) {
    Current().Clock().Charge(Model().latency);
    if (stream != nullptr) OpenStreams().insert(stream);
}

void MediumFileClosing(FILE* stream) {
    if (OpenStreams().erase(stream) == 0) return;
    // Opened with "w": the position is the bytes written through the stream.
    long written = std::ftell(stream);
    if (written > 0) Current().Clock().Charge(MediumWriteTime(written));
}

}  // namespace host
