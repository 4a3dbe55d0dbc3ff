#include "tools/runner/SummaryOutput.h"

#include <cstdio>

#include "host/System.h"
#include "rig/EmulatedCamera.h"
#include "tools/common/Counted.h"

namespace {

// Microseconds as seconds with three decimals.
std::string Seconds(int64_t time) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%03lld", static_cast<long long>(time / 1000000),
                  static_cast<long long>(time / 1000 % 1000));
    return text;
}

}  // namespace

std::string SummaryLine(const follow::RunSummary& figures) {
    char before[64] = "";
    if (figures.filesFromBefore != 0)
        std::snprintf(before, sizeof before, " (and %lld from before)",
                      static_cast<long long>(figures.filesFromBefore));
    char regions[96] = "";
    if (figures.regionsAlive != 0)
        std::snprintf(regions, sizeof regions, " (held by the observer %lld, leaked %lld)",
                      static_cast<long long>(figures.regionsHeld),
                      static_cast<long long>(figures.regionsLeaked));
    char summary[400];
    std::snprintf(
        summary, sizeof summary,
        "vedrolux-host: frames delivered %lld, handled %lld, acknowledged %lld, "
        "files on the medium %lld%s, files failed %lld, regions alive %lld%s, "
        "blocks refused %lld, frames lost %lld, clock %s s",
        static_cast<long long>(figures.delivered), static_cast<long long>(figures.handled),
        static_cast<long long>(figures.acknowledged), static_cast<long long>(figures.filesOnMedium),
        before, static_cast<long long>(figures.filesFailed),
        static_cast<long long>(figures.regionsAlive),
        regions, static_cast<long long>(figures.blocksRefused),
        static_cast<long long>(figures.framesLost), Seconds(figures.clock).c_str());
    return summary;
}

void SummaryOutput::Note(const std::string& text) const {
    if (!quiet_) std::fprintf(stderr, "vedrolux-host: %s\n", text.c_str());
}

void SummaryOutput::EachObject(rig::Session* session) const {
    for (const host::LoadedObject& object : host::System::Instance().Objects()) {
        const follow::ObjectOutcomes* outcomes = nullptr;
        for (const auto& of : *eachObject_)
            if (of->Object() == object.oid) outcomes = of.get();
        if (outcomes == nullptr) continue;
        char line[200];
        std::snprintf(line, sizeof line,
                      "%s: handled %lld, acknowledged %lld, files failed %lld, blocks refused %lld",
                      object.name.c_str(), static_cast<long long>(session->Handled(object.oid)),
                      static_cast<long long>(session->Camera().Acknowledged(object.oid)),
                      static_cast<long long>(outcomes->FailedFiles()),
                      static_cast<long long>(outcomes->RefusedBlocks()));
        std::fprintf(stderr, "vedrolux-host: %s\n", line);
    }
}

bool SummaryOutput::Finished(const RunEnd& end, std::string*) {
    rig::EmulatedCamera& camera = end.session->Camera();
    const int64_t delivered = camera.Delivered();
    if (!end.interruption.empty()) {
        Note(end.interruption);
    } else if (!end.endedByOutput && !ScriptTimed(script_) && delivered < total_ &&
               camera.Error().empty()) {
        // A timed script delivers what the clock gives; it asks for no count.
        std::string text = "only " + std::to_string(delivered) + " of the " +
                           Counted(total_, "frame", "frames") + " asked for " +
                           WasOrWere(delivered) + " delivered";
        if (camera.BuffersFull() > 0)
            text += ": the object held all " + std::to_string(rig::CAMERA_BUFFERS) +
                    " of the camera's buffers";
        else if (camera.Lost() > 0)
            text += ": " + Counted(camera.Lost(), "block", "blocks") + " " +
                    WasOrWere(camera.Lost()) + " captured while the object was busy and lost";
        else if (available_ >= 0 && available_ < total_)
            text += ": the inputs hold " + std::to_string(available_) +
                    " (--loop plays them again)";
        Note(text);
    }
    if (end.interruption.empty() && total_ > 0 && !ScriptStarts(script_))
        Note("nothing started: the script has frames but no start, so the object handled none "
             "of them");
    if (eachObject_ != nullptr) EachObject(end.session);
    std::fprintf(stderr, "%s\n", end.summary.c_str());
    return true;
}
