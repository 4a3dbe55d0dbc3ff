// vedrolux-host: boots the object on the emulated robot system, lets the
// service manager connect it to the camera, starts it, has the camera deliver
// frames, then stops and destroys it.
#include <cstdio>
#include <memory>
#include <string>

#include "host/Medium.h"
#include "host/Regions.h"
#include "host/Session.h"
#include "host/System.h"
#include "tools/runner/Inputs.h"
#include "tools/runner/Options.h"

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
    // Every picture is read and checked before the medium is touched.
    std::unique_ptr<host::FrameSource> source;
    int64_t frames;
    if (!MakeFrameSource(options, &source, &frames, &error)) {
        std::fprintf(stderr, "vedrolux-host: %s\n", error.c_str());
        return 1;
    }
    if (options.frames >= 0) frames = options.frames;
    host::SetMediumDirectory(options.medium);
    if (!host::PrepareMedium(&error)) {
        std::fprintf(stderr, "vedrolux-host: medium %s\n", error.c_str());
        return 1;
    }

    host::Session session(source.get());
    session.Boot();
    session.Start();
    session.Frames(frames);
    session.Stop();
    session.Destroy();

    host::EmulatedCamera& camera = session.Camera();
    std::fprintf(stderr,
                 "vedrolux-host: frames delivered %lld, acknowledged %lld, regions alive %zu\n",
                 static_cast<long long>(camera.Delivered()),
                 static_cast<long long>(camera.Acknowledged()), host::RegionsAlive());
    if (!camera.Error().empty()) {
        std::fprintf(stderr, "vedrolux-host: %s\n", camera.Error().c_str());
        return 1;
    }
    if (!host::System::Instance().Faults().empty() || host::RegionsAlive() != 0) return 3;
    return 0;
}
