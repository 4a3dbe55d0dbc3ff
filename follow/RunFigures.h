// What counts a run's figures: it listens to the system's outcomes, of
// every object and of each, and once the run is over counts each figure of
// SummaryFigures() from them and from what the session, the camera, the
// regions, the clock and the medium show.
#ifndef VEDROLUX_FOLLOW_RUNFIGURES_H
#define VEDROLUX_FOLLOW_RUNFIGURES_H

#include <memory>
#include <string>
#include <vector>

#include "follow/ObjectOutcomes.h"
#include "follow/OutcomesOf.h"
#include "follow/RunSummary.h"
#include "rig/Session.h"

namespace follow {

class RunFigures {
  public:
    RunFigures() = default;
    RunFigures(const RunFigures&) = delete;
    RunFigures& operator=(const RunFigures&) = delete;
    ~RunFigures();

    // Listens to the system's outcomes from now on, of every object and of
    // each object loaded so far.
    void Listen();
    // The run's figures, the medium a host directory; `status` and `signal`
    // are the caller's to say.
    RunSummary Count(rig::Session* session, const std::string& medium) const;
    // A line of each object's own figures, in load order, after the tool's
    // name: "vedrolux: handled 8, acknowledged 8, files failed 0, blocks
    // refused 0".
    std::vector<std::string> EachObject(rig::Session* session) const;

  private:
    ObjectOutcomes outcomes_;
    std::vector<std::unique_ptr<OutcomesOf>> outcomesOf_;
    bool listening_ = false;
};

}  // namespace follow

#endif
