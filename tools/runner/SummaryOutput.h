// The summary as an output of the run: the lines that say why a run ended
// early, each object's own figures where asked, then the summary line, on
// standard error.
#ifndef VEDROLUX_TOOLS_RUNNER_SUMMARYOUTPUT_H
#define VEDROLUX_TOOLS_RUNNER_SUMMARYOUTPUT_H

#include <cstdint>
#include <string>
#include <vector>

#include "follow/RunFigures.h"
#include "tools/runner/LifecycleScript.h"
#include "tools/runner/RunOutput.h"

namespace runner {

class SummaryOutput : public RunOutput {
  public:
    // What the run asked for: `total` frames by `script`, of inputs holding
    // `available` (-1: no end); `quiet` leaves the notes out.
    SummaryOutput(const std::vector<ScriptStep>& script, int64_t total, int64_t available,
                  bool quiet)
        : script_(script), total_(total), available_(available), quiet_(quiet) {}
    // A line of each object's own figures before the summary, in load
    // order, as `figures` counts them; it outlives the run.
    void ShowEachObject(const follow::RunFigures* figures) { eachObject_ = figures; }
    bool Finished(const RunEnd& end, std::string* error) override;

  private:
    void Note(const std::string& text) const;
    const follow::RunFigures* eachObject_ = nullptr;
    const std::vector<ScriptStep>& script_;
    int64_t total_;
    int64_t available_;
    bool quiet_;
};

}  // namespace runner

#endif
