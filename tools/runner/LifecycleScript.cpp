/*
 * Parses the --lifecycle text into steps, derives from them how many frames a run may need and
 * whether it is timed or started, and plays them on a Machine. The parser enforces the order rules
 * and the later functions rely on them unchecked: ScriptFrames takes the last at: time as the
 * greatest, and RunScript does not look for steps after a destroy. DefaultScript builds its steps
 * directly, in an order that keeps the same rules.
 */
#include "tools/runner/LifecycleScript.h"

#include <algorithm>
#include <cstdint>

#include "host/Clock.h"
#include "host/ObjectTime.h"
#include "rig/FrameTimes.h"
#include "rig/Machine.h"

namespace runner {

namespace {

const char* const KNOWN_STEPS = "(start, stop, destroy, frames:K, at:MS)";

}  // namespace

bool ParseLifecycleScript(const std::string& text, std::vector<ScriptStep>* steps,
                          std::string* error) {
    // On a refusal the steps parsed so far stay in the vector, so it is a script only when true is
    // returned.
    steps->clear();
    if (text.empty()) {
        *error = "--lifecycle: the script is empty";
        return false;
    }
    // Every piece between commas is a step, so "start," has an empty one.
    bool destroyed = false;
    // Below every time in AT_RANGE, so a first at:0 is accepted.
    int64_t lastAt = -1;
    int64_t frames = 0;
    // The <= lets an empty last piece through: in "start," begin becomes 6, the text's size, and
    // the empty step is refused as unknown. In "start" begin becomes 6 with a size of 5, and the
    // loop ends.
    for (size_t begin = 0; begin <= text.size();) {
        size_t comma = text.find(',', begin);
        if (comma == std::string::npos) comma = text.size();
        const std::string step = text.substr(begin, comma - begin);
        begin = comma + 1;
        // Tested before the step's kind, so even the empty piece in "destroy," is refused here.
        if (destroyed) {
            *error = "--lifecycle: '" + step + "' comes after destroy, which is final";
            return false;
        }
        if (step == "start") {
            steps->push_back({ScriptStep::START, 0});
        } else if (step == "stop") {
            steps->push_back({ScriptStep::STOP, 0});
        } else if (step == "destroy") {
            steps->push_back({ScriptStep::DESTROY, 0});
            destroyed = true;
        } else if (step.rfind("frames:", 0) == 0) {
            int64_t count;
            if (!common::ParseWholeNumber(step.substr(7), FRAMES_RANGE, &count)) {
                *error = "--lifecycle: '" + step + "' needs a whole number of frames from " +
                         common::RangeText(FRAMES_RANGE) + ", as in frames:3";
                return false;
            }
            frames += count;
            // Tested after every addition, so the sum stays below twice the range's end and cannot
            // overflow 64 bits.
            if (frames > FRAMES_RANGE.high) {
                *error = "--lifecycle: the frames:K steps ask for " + std::to_string(frames) +
                         " frames, more than " + std::to_string(FRAMES_RANGE.high) + " in all";
                return false;
            }
            steps->push_back({ScriptStep::FRAMES, count});
        } else if (step.rfind("at:", 0) == 0) {
            int64_t milliseconds;
            if (!common::ParseWholeNumber(step.substr(3), AT_RANGE, &milliseconds)) {
                *error = "--lifecycle: '" + step + "' needs a whole number of milliseconds from " +
                         common::RangeText(AT_RANGE) + ", as in at:500";
                return false;
            }
            // Equal times pass: at:500,at:500 is a valid script.
            if (milliseconds < lastAt) {
                *error = "--lifecycle: '" + step + "' comes after at:" + std::to_string(lastAt) +
                         ": times only go forward";
                return false;
            }
            lastAt = milliseconds;
            ScriptStep at = {ScriptStep::AT, 0};
            at.milliseconds = milliseconds;
            steps->push_back(at);
        } else {
            *error = "--lifecycle: unknown step '" + step + "' " + KNOWN_STEPS;
            return false;
        }
    }
    return true;
}

std::vector<ScriptStep> DefaultScript(int64_t frames) {
    return {{ScriptStep::START, 0},
            {ScriptStep::FRAMES, frames},
            {ScriptStep::STOP, 0},
            {ScriptStep::DESTROY, 0}};
}

int64_t ScriptFrames(const std::vector<ScriptStep>& steps, rig::CameraTiming timing) {
    int64_t frames = 0;
    int64_t lastAt = -1;
    for (const ScriptStep& step : steps) {
        if (step.kind == ScriptStep::FRAMES) frames += step.frames;
        if (step.kind == ScriptStep::AT) lastAt = step.milliseconds;
    }
    // A camera that keeps time gives at most one frame per frame time, one
    // that captures at readiness one per handled frame's cost; one frame may
    // be on its way at the last time.
    if (lastAt >= 0) {
        // The script's milliseconds become the clock's microseconds: at:500 gives 500000.
        const host::SimTime until = lastAt * host::MICROSECONDS_PER_MILLISECOND;
        // Added to the frames:K sum although those frames may fall within the same time, so the
        // result is an upper bound and not an exact count.
        frames += (timing == rig::CAMERA_INSTANT ? until / rig::FRAME_HANDLER_COST
                                                 : rig::FirstFrameAtOrAfter(until)) +
                  1;
    }
    return frames;
}

bool ScriptTimed(const std::vector<ScriptStep>& steps) {
    for (const ScriptStep& step : steps)
        if (step.kind == ScriptStep::AT) return true;
    return false;
}

bool ScriptStarts(const std::vector<ScriptStep>& steps) {
    for (const ScriptStep& step : steps)
        if (step.kind == ScriptStep::START) return true;
    return false;
}

void RunScript(const std::vector<ScriptStep>& steps, rig::Machine* session,
               const std::function<bool()>& interrupted) {
    bool destroyed = false;
    for (const ScriptStep& step : steps) {
        // Asked only between steps: a step already begun is not cut short by this loop.
        if (interrupted()) break;
        switch (step.kind) {
            case ScriptStep::START:
                session->Start();
                break;
            case ScriptStep::STOP:
                session->Stop();
                break;
            case ScriptStep::DESTROY:
                session->Destroy();
                destroyed = true;
                break;
            case ScriptStep::FRAMES:
                session->Frames(step.frames);
                break;
            case ScriptStep::AT:
                session->Until(step.milliseconds * host::MICROSECONDS_PER_MILLISECOND);
                break;
        }
    }
    // Asked again after the loop, so an interruption during the last step is also seen. Without
    // one, a script such as "start,frames:2" ends with the object neither stopped nor destroyed
    // here.
    if (interrupted()) {
        if (session->Started()) session->Stop();
        // The flag keeps a destroy that the script already ran from being sent twice.
        if (!destroyed) session->Destroy();
    }
    session->Finish();
    // What the camera keeps for its next frames is not the run's.
    session->Camera().ReleaseBuffers();
}

}  // namespace runner
