// vedrolux-host: boots the object on the emulated robot system, lets the
// service manager connect it to the camera, runs the lifecycle script (by
// default start, the frames, stop, destroy) and closes with a summary line.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/Console.h"
#include "host/Medium.h"
#include "host/Regions.h"
#include "host/Session.h"
#include "host/System.h"
#include "tools/runner/Inputs.h"
#include "tools/runner/LifecycleScript.h"
#include "tools/runner/MediumFiles.h"
#include "tools/runner/Options.h"

namespace {

// Log lines of the writers that say a file was not written.
bool IsFailedFileLine(const char* line) {
    return std::strstr(line, "] can't open ") != nullptr ||
           std::strstr(line, "] can't write ") != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    RunnerOptions options;
    std::string error;
    if (!ParseOptions(argc, argv, &options, &error)) {
        std::fprintf(stderr, "vedrolux-host: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(Usage(), stdout);
        return 0;
    }
    std::vector<ScriptStep> script;
    if (!options.lifecycle.empty() && !ParseLifecycleScript(options.lifecycle, &script, &error)) {
        std::fprintf(stderr, "vedrolux-host: %s\n", error.c_str());
        return 2;
    }
    // Every input is read and checked before the medium is touched.
    std::unique_ptr<host::FrameSource> source;
    int64_t frames;
    if (!MakeFrameSource(options, &source, &frames, &error)) {
        std::fprintf(stderr, "vedrolux-host: %s\n", error.c_str());
        return 1;
    }
    if (options.frames >= 0) frames = options.frames;
    if (script.empty()) script = DefaultScript(frames);

    host::SetMediumDirectory(options.medium);
    if (!options.unpreparedMedium && !host::PrepareMedium(&error)) {
        std::fprintf(stderr, "vedrolux-host: medium %s\n", error.c_str());
        return 1;
    }
    int64_t failedFiles = 0;
    host::Console::Instance().AddLogListener(
        [&](const char* line) { failedFiles += IsFailedFileLine(line); });

    host::Session session(source.get());
    session.Boot();
    RunScript(script, &session);

    host::EmulatedCamera& camera = session.Camera();
    std::fprintf(stderr,
                 "vedrolux-host: frames delivered %lld, handled %lld, acknowledged %lld, "
                 "files on the medium %zu, files failed %lld, regions alive %zu\n",
                 static_cast<long long>(camera.Delivered()),
                 static_cast<long long>(session.Handled()),
                 static_cast<long long>(camera.Acknowledged()), CountMediumFiles(options.medium),
                 static_cast<long long>(failedFiles), host::RegionsAlive());
    if (!camera.Error().empty()) {
        std::fprintf(stderr, "vedrolux-host: %s\n", camera.Error().c_str());
        return 1;
    }
    if (!host::System::Instance().Faults().empty() || host::RegionsAlive() != 0) return 3;
    return 0;
}
