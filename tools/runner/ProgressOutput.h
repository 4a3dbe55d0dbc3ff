// The progress line as an output of the run (tools/runner/Progress.h): the
// console's echo comes through it while it is shown, and it is taken away
// for good once the run is over.
#ifndef VEDROLUX_TOOLS_RUNNER_PROGRESSOUTPUT_H
#define VEDROLUX_TOOLS_RUNNER_PROGRESSOUTPUT_H

#include "tools/runner/Progress.h"
#include "tools/runner/RunOutput.h"

namespace runner {

class ProgressOutput : public RunOutput {
  public:
    // See Progress.
    ProgressOutput(int64_t total, bool totalKnown, bool shown) : progress_(total, totalKnown, shown) {}
    // `line` (with its line end) on standard error, the progress line taken
    // away around it while it is shown.
    void Say(const std::string& line);
    void Started(host::System& system) override;
    void Frame(const DeliveredFrame& frame) override;
    bool Finished(const RunEnd& end, std::string* error) override;

  private:
    Progress progress_;
};

}  // namespace runner

#endif
