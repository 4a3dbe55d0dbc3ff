/*
 * Routes the run's text through one Progress while that is active: the console's own echo goes off
 * and two listeners take its place, so the progress line and other text do not overwrite each
 * other.
 */
#include "tools/runner/ProgressOutput.h"

#include <cstdio>

#include "host/Console.h"
#include "host/System.h"

namespace runner {

void ProgressOutput::Started(host::System& system) {
    if (!progress_.Active()) return;
    host::Console& console = system.Console();
    console.SetEcho(false);
    // The listeners hold `this`: this output must outlive their use.
    console.AddConsoleListener([this](const char* text) { progress_.Print(text); });
    console.AddLogListener([this](const char* line) { progress_.Log(line); });
}

void ProgressOutput::Say(const std::string& line) {
    if (progress_.Active())
        progress_.Log(line.c_str());
    else
        std::fputs(line.c_str(), stderr);
}

void ProgressOutput::Frame(const DeliveredFrame&) { progress_.Frame(); }

bool ProgressOutput::Finished(const RunEnd&, std::string*) {
    progress_.Finish();
    return true;
}

}  // namespace runner
