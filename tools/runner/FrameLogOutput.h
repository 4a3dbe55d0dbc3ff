// --frame-log as an output of the run: the provenance line first, a line for
// every frame as the ledger closes it, and the summary as JSON last, with
// the run's exit status.
#ifndef VEDROLUX_TOOLS_RUNNER_FRAMELOGOUTPUT_H
#define VEDROLUX_TOOLS_RUNNER_FRAMELOGOUTPUT_H

#include <string>

#include "follow/FrameLedger.h"
#include "follow/Provenance.h"
#include "tools/runner/RunOutput.h"
#include "tools/runner/RunnerOutput.h"

namespace runner {

class FrameLogOutput : public RunOutput {
  public:
    // The header waits for the connections made: written at Connected.
    explicit FrameLogOutput(const follow::RunProvenance& provenance) : provenance_(provenance) {}
    // Creates or empties the file; false with "PATH: reason".
    bool Open(const std::string& path, std::string* error) { return file_.Open(path, error); }
    // Every frame the ledger closes becomes a line; the ledger outlives the run.
    void Follow(follow::FrameLedger* ledger);
    void Connected(const std::vector<std::pair<std::string, std::string>>& made) override;
    // False with "--frame-log PATH: reason" when a write or the close failed.
    bool Finished(const RunEnd& end, std::string* error) override;

  private:
    follow::RunProvenance provenance_;
    FrameLogFile file_;
};

}  // namespace runner

#endif
