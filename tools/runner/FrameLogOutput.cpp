#include "tools/runner/FrameLogOutput.h"

#include "follow/FrameLog.h"

void FrameLogOutput::Follow(host::FrameLedger* ledger) {
    ledger->SetFrameClosed(
        [this](const host::FrameRecord& frame) { file_.WriteLine(host::FrameLogLine(frame)); });
}

void FrameLogOutput::Started() { file_.WriteLine(host::ProvenanceLogLine(provenance_)); }

bool FrameLogOutput::Finished(const RunEnd& end, std::string* error) {
    file_.WriteLine(host::SummaryLogLine(end.figures));
    if (file_.Close(error)) return true;
    *error = "--frame-log " + *error;
    return false;
}
