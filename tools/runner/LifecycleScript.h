// The runner's lifecycle script: lifecycle messages and frame deliveries in
// the order a user wants them, e.g. "start,frames:2,stop,frames:1,start".
// Initialise and connect always come first. frames:K delivers exactly K
// frames before the next step; at:MS lets the frames come as the camera's
// clock gives them until MS milliseconds of simulated time, where the next
// step happens (at once if that time has passed).
#ifndef VEDROLUX_TOOLS_RUNNER_LIFECYCLESCRIPT_H
#define VEDROLUX_TOOLS_RUNNER_LIFECYCLESCRIPT_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "rig/Machine.h"
#include "tools/common/WholeNumber.h"

namespace runner {

// The frames a run may ask for, in all: the tag row numbers frames in 32
// bits, so a longer run would repeat its frame numbers.
const common::WholeRange FRAMES_RANGE = {0, 4294967295LL};
// The times of at:MS, in milliseconds: a 32-bit millisecond clock, 49.7 days.
const common::WholeRange AT_RANGE = {0, 4294967295LL};

struct ScriptStep {
    enum Kind { START, STOP, DESTROY, FRAMES, AT } kind;
    int64_t frames;            // for FRAMES
    int64_t milliseconds = 0;  // for AT
};

// False with a one-line reason naming the bad step. Nothing may follow
// destroy, which is final, the times of at: steps may not go back, and the
// frames:K steps together keep to FRAMES_RANGE.
bool ParseLifecycleScript(const std::string& text, std::vector<ScriptStep>* steps,
                          std::string* error);
// The script the runner uses without --lifecycle.
std::vector<ScriptStep> DefaultScript(int64_t frames);
// The most frames the steps can deliver with the camera's timing: those of
// frames:K, and up to the last at:MS one for every frame time (one for
// every handled frame's cost when the camera captures at readiness).
int64_t ScriptFrames(const std::vector<ScriptStep>& steps, rig::CameraTiming timing);
// The script has an at:MS step: how many frames come is the clock's business.
bool ScriptTimed(const std::vector<ScriptStep>& steps);
// The script has a start step: without one the object ignores every frame.
bool ScriptStarts(const std::vector<ScriptStep>& steps);
// Runs the steps on a booted session. Once `interrupted` answers true the
// steps left are passed over, but a started object is still stopped and an
// object not yet destroyed is destroyed, as at a shutdown.
void RunScript(const std::vector<ScriptStep>& steps, rig::Machine* session,
               const std::function<bool()>& interrupted);

}  // namespace runner

#endif
