#include "tools/runner/LifecycleScript.h"

#include <cerrno>
#include <cstdlib>

namespace {

bool ParseFrames(const std::string& text, int64_t* count) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    errno = 0;
    long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (errno != 0) return false;
    *count = value;
    return true;
}

}  // namespace

bool ParseLifecycleScript(const std::string& text, std::vector<ScriptStep>* steps,
                          std::string* error) {
    steps->clear();
    if (text.empty()) {
        *error = "--lifecycle: the script is empty";
        return false;
    }
    // Every piece between commas is a step, so "start," has an empty one.
    for (size_t begin = 0; begin <= text.size();) {
        size_t comma = text.find(',', begin);
        if (comma == std::string::npos) comma = text.size();
        const std::string step = text.substr(begin, comma - begin);
        begin = comma + 1;
        if (step == "start") {
            steps->push_back({ScriptStep::START, 0});
        } else if (step == "stop") {
            steps->push_back({ScriptStep::STOP, 0});
        } else if (step == "destroy") {
            steps->push_back({ScriptStep::DESTROY, 0});
        } else if (step.rfind("frames:", 0) == 0) {
            int64_t count;
            if (!ParseFrames(step.substr(7), &count)) {
                *error =
                    "--lifecycle: '" + step + "' needs a whole number of frames, as in frames:3";
                return false;
            }
            steps->push_back({ScriptStep::FRAMES, count});
        } else {
            *error = "--lifecycle: unknown step '" + step + "' (start, stop, destroy, frames:N)";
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

void RunScript(const std::vector<ScriptStep>& steps, host::Session* session,
               const std::function<bool()>& interrupted) {
    bool destroyed = false;
    for (const ScriptStep& step : steps) {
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
        }
    }
    if (!interrupted()) return;
    if (session->Started()) session->Stop();
    if (!destroyed) session->Destroy();
}
