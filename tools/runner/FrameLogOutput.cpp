/*
 * Turns the run's events into lines of one file: provenance at Connected, one line per closed
 * frame, the summary at Finished.
 */
#include "tools/runner/FrameLogOutput.h"

#include "follow/FrameLog.h"

namespace runner {

void FrameLogOutput::Follow(follow::FrameLedger* ledger) {
    // The callback holds `this`, so this object must live as long as the ledger may close frames.
    ledger->SetFrameClosed(
        [this](const follow::FrameRecord& frame) { file_.WriteLine(follow::FrameLogLine(frame)); });
}

void FrameLogOutput::Connected(const std::vector<std::pair<std::string, std::string>>& made) {
    provenance_.connections = made;
    file_.WriteLine(follow::ProvenanceLogLine(provenance_));
}

bool FrameLogOutput::Finished(const RunEnd& end, std::string* error) {
    file_.WriteLine(follow::SummaryLogLine(end.figures));
    if (file_.Close(error)) return true;
    *error = "--frame-log " + *error;
    return false;
}

}  // namespace runner
