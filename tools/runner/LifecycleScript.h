// The runner's lifecycle script: lifecycle messages and frame deliveries in
// the order a user wants them, e.g. "start,frames:2,stop,frames:1,start".
// Initialise and connect always come first.
#ifndef VEDROLUX_TOOLS_RUNNER_LIFECYCLESCRIPT_H
#define VEDROLUX_TOOLS_RUNNER_LIFECYCLESCRIPT_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/Session.h"

struct ScriptStep {
    enum Kind { START, STOP, DESTROY, FRAMES } kind;
    int64_t frames;  // for FRAMES
};

// False with a one-line reason naming the bad step.
bool ParseLifecycleScript(const std::string& text, std::vector<ScriptStep>* steps,
                          std::string* error);
// The script the runner uses without --lifecycle.
std::vector<ScriptStep> DefaultScript(int64_t frames);
// Runs the steps on a booted session. Once `interrupted` answers true the
// steps left are passed over, but a started object is still stopped and an
// object not yet destroyed is destroyed, as at a shutdown.
void RunScript(const std::vector<ScriptStep>& steps, host::Session* session,
               const std::function<bool()>& interrupted);

#endif
