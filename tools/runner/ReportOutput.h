// --report as an output of the run: the page of its frames, files, console,
// log and summary, written whole once the run is over.
#ifndef VEDROLUX_TOOLS_RUNNER_REPORTOUTPUT_H
#define VEDROLUX_TOOLS_RUNNER_REPORTOUTPUT_H

#include <string>

#include "follow/FrameLedger.h"
#include "follow/Provenance.h"
#include "tools/runner/RunOutput.h"

namespace runner {

class ReportOutput : public RunOutput {
  public:
    // `ledger` has the frames; it and `provenance` outlive the run.
    ReportOutput(std::string path, std::string colorTable, const follow::RunProvenance& provenance,
                 const follow::FrameLedger* ledger)
        : path_(std::move(path)),
          colorTable_(std::move(colorTable)),
          provenance_(provenance),
          ledger_(ledger) {}
    // Keeps what the object prints and logs from now on.
    void Started(host::System& system) override;
    void Connected(const std::vector<std::pair<std::string, std::string>>& made) override {
        connections_ = made;
    }
    // False with "--report PATH: reason" when the page could not be written.
    bool Finished(const RunEnd& end, std::string* error) override;

  private:
    std::string path_;
    std::string colorTable_;
    const follow::RunProvenance& provenance_;
    const follow::FrameLedger* ledger_;
    std::vector<std::pair<std::string, std::string>> connections_;
    std::string console_;
    std::string log_;
};

}  // namespace runner

#endif
