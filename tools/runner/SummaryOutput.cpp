/*
 * Prints the closing lines of a run to standard error: why it fell short, which observers did not
 * answer, the figures by object where asked, and the summary last. It writes directly, not through
 * the progress line, so the progress output has to be told of the end first. Its result is always
 * true, so it does not affect the exit status.
 */
#include "tools/runner/SummaryOutput.h"

#include <cstdio>

#include "follow/RunSummary.h"
#include "rig/EmulatedCamera.h"
#include "tools/common/Counted.h"

namespace runner {

void SummaryOutput::Note(const std::string& text) const {
    if (!quiet_) std::fprintf(stderr, "vedrolux-host: %s\n", text.c_str());
}

bool SummaryOutput::Finished(const RunEnd& end, std::string*) {
    rig::EmulatedCamera& camera = end.session->Camera();
    const int64_t delivered = camera.Delivered();
    // An interruption explains a shortfall by itself, and an output or camera error is reported
    // elsewhere, so the count is given only without these.
    if (!end.interruption.empty()) {
        Note(end.interruption);
    } else if (!end.endedByOutput && !ScriptTimed(script_) && delivered < total_ &&
               camera.Error().empty()) {
        // A timed script delivers what the clock gives; it asks for no count.
        std::string text = "only " + std::to_string(delivered) + " of the " +
                           common::Counted(total_, "frame", "frames") + " asked for " +
                           common::WasOrWere(delivered) + " delivered";
        // An observer that did not answer held the camera up: its own line
        // below says so, in place of a cause guessed here.
        const bool heldUp = !follow::UnansweredLines(end.figures).empty();
        // The first cause that applies is the one named. With 100 frames asked for, 40 held and
        // none lost or held up, the note ends "the inputs hold 40".
        if (heldUp) {
            text += ": an observer did not answer";
        } else if (camera.BuffersFull() > 0) {
            text += ": the object held all " + std::to_string(rig::CAMERA_BUFFERS) +
                    " of the camera's buffers";
        } else if (camera.Lost() > 0) {
            text += ": " + common::Counted(camera.Lost(), "block", "blocks") + " " +
                    common::WasOrWere(camera.Lost()) +
                    " captured while the object was busy and lost";
        } else if (available_ >= 0 && available_ < total_) {
            // Endless inputs have -1 here and are never named as the cause.
            text += ": the inputs hold " + std::to_string(available_) +
                    " (--loop plays them again)";
        }
        Note(text);
    }
    if (end.interruption.empty() && total_ > 0 && !ScriptStarts(script_))
        Note("nothing started: the script has frames but no start, so the object handled none "
             "of them");
    // Printed without Note, so --quiet does not hide these.
    for (const std::string& line : follow::UnansweredLines(end.figures))
        std::fprintf(stderr, "vedrolux-host: %s\n", line.c_str());
    if (eachObject_)
        for (const std::string& line : follow::ObjectLines(end.figures))
            std::fprintf(stderr, "vedrolux-host: %s\n", line.c_str());
    std::fprintf(stderr, "%s\n", end.summary.c_str());
    return true;
}

}  // namespace runner
