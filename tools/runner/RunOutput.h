// One output of a run: the summary line, the recording, the frame log, the
// report page, the progress line. Each is told when the run starts, of every
// frame the camera delivers, when a signal asks the run to end, and when it
// is over; the runner holds a list of them and tells each in turn, in the
// list's order.
#ifndef VEDROLUX_TOOLS_RUNNER_RUNOUTPUT_H
#define VEDROLUX_TOOLS_RUNNER_RUNOUTPUT_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "follow/FrameLedger.h"
#include "follow/RunSummary.h"
#include "host/System.h"
#include "rig/Machine.h"

namespace runner {

// A frame as the system hands it to the object.
struct DeliveredFrame {
    // 0 for the first frame delivered.
    int64_t index;
    // Its bytes as they lie in its region, for the length of the call.
    const uint8_t* block;
    size_t size;
    follow::FrameTiming timing;
    // The object is started and handles it.
    bool handled;
};

// How the run ended.
struct RunEnd {
    // Its figures; `status` is the exit status as the outputs before this
    // one leave it.
    follow::RunSummary figures;
    // The summary line the runner says.
    std::string summary;
    // Which signal ended the run after how many frames; empty when none did.
    std::string interruption;
    // An output could not go on and ended the run after the frame in hand.
    bool endedByOutput = false;
    rig::Machine* session = nullptr;
};

class RunOutput {
  public:
    virtual ~RunOutput() = default;
    // The run is accepted; the object is about to boot.
    virtual void Started(host::System& system) { (void)system; }
    // The service manager made these connections (subject, observer); no
    // frame has come yet.
    virtual void Connected(const std::vector<std::pair<std::string, std::string>>& made) {
        (void)made;
    }
    virtual void Frame(const DeliveredFrame& frame) { (void)frame; }
    // A signal asked the run to end: no frame comes after the one in hand.
    virtual void Interrupted(int signal) { (void)signal; }
    // This output cannot go on: the run ends after the frame in hand.
    virtual bool EndsRun() const { return false; }
    // The run is over. False when this output could not be written, with
    // one line saying why in `error` unless it was said already.
    virtual bool Finished(const RunEnd& end, std::string* error) {
        (void)end;
        (void)error;
        return true;
    }
};

}  // namespace runner

#endif
