// The summary as an output of the run: the lines that say why a run ended
// early, each object's own figures where asked, then the summary line, on
// standard error.
#ifndef VEDROLUX_TOOLS_RUNNER_SUMMARYOUTPUT_H
#define VEDROLUX_TOOLS_RUNNER_SUMMARYOUTPUT_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "follow/RunSummary.h"
#include "tools/runner/LifecycleScript.h"
#include "tools/runner/OutcomesOf.h"
#include "tools/runner/RunOutput.h"

// The summary line: "vedrolux-host: frames delivered 8, handled 8, ...".
std::string SummaryLine(const follow::RunSummary& figures);

class SummaryOutput : public RunOutput {
  public:
    // What the run asked for: `total` frames by `script`, of inputs holding
    // `available` (-1: no end); `quiet` leaves the notes out.
    SummaryOutput(const std::vector<ScriptStep>& script, int64_t total, int64_t available,
                  bool quiet)
        : script_(script), total_(total), available_(available), quiet_(quiet) {}
    // A line of each object's own figures before the summary, in load
    // order; `outcomes` holds each object's and outlives the run.
    void ShowEachObject(const std::vector<std::unique_ptr<OutcomesOf>>* outcomes) {
        eachObject_ = outcomes;
    }
    bool Finished(const RunEnd& end, std::string* error) override;

  private:
    void Note(const std::string& text) const;
    void EachObject(rig::Session* session) const;
    const std::vector<std::unique_ptr<OutcomesOf>>* eachObject_ = nullptr;
    const std::vector<ScriptStep>& script_;
    int64_t total_;
    int64_t available_;
    bool quiet_;
};

#endif
