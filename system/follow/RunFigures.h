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
#include "rig/Machine.h"

namespace follow {

class RunFigures {
  public:
    RunFigures() = default;
    RunFigures(const RunFigures&) = delete;
    RunFigures& operator=(const RunFigures&) = delete;
    ~RunFigures();

    // Listens to the system's outcomes from now on, of every object and of
    // each object loaded so far.
    void Listen(host::System& system);
    // The run's figures, the medium a host directory, with each object's
    // own (RunSummary::objects); `status` and `signal` are the caller's to
    // say.
    RunSummary Count(rig::Machine* session, const std::string& medium) const;

  private:
    ObjectFigures OfObject(rig::Machine* session, const host::LoadedObject& object,
                           const OutcomesOf& outcomes) const;
    ObjectOutcomes outcomes_;
    std::vector<std::unique_ptr<OutcomesOf>> outcomesOf_;
    host::System* listening_ = nullptr;
};

}  // namespace follow

#endif
