// vedrolux-cdt: colour detection tables for the camera, learnt from marked
// pictures, measured on others, shown as a picture and written as C++.
#include <cstdio>
#include <string>

#include "tools/cdt/CdtOptions.h"
#include "tools/cdt/Commands.h"
#include "tools/common/BuildVersion.h"
#include "tools/common/SceneList.h"
#include "tools/common/StandardOutput.h"

namespace {

// Returns the exit status: 2 when the arguments are refused, 0 after an informational flag,
// otherwise what the command returns.
int Run(int argc, char** argv) {
    cdt::CdtOptions options;
    std::string error;
    if (!cdt::ParseCdtOptions(argc, argv, &options, &error)) {
        std::fprintf(stderr, "vedrolux-cdt: %s\n", error.c_str());
        return 2;
    }
    // These flags are answered before any command runs, and the first match wins: --version
    // together with --help prints only the version.
    if (options.version) {
        common::PrintOut(common::VersionText("vedrolux-cdt"));
        return 0;
    }
    if (options.listScenes) {
        common::PrintOut(common::SceneList());
        return 0;
    }
    if (options.help) {
        common::PrintOut(cdt::CdtUsage(options.command));
        return 0;
    }
    if (options.command == "learn") return cdt::RunLearn(options);
    if (options.command == "test") return cdt::RunTest(options);
    if (options.command == "show") return cdt::RunShow(options);
    if (options.command == "scene") return cdt::RunScene(options);
    // Whatever matched no name above ends here, so a new command needs its own test before this
    // line.
    return cdt::RunSource(options);
}

}  // namespace

int main(int argc, char** argv) {
    // Run is an argument, so all its printing is done before StandardOutputEnds starts; that
    // call's result becomes the exit status.
    return common::StandardOutputEnds("vedrolux-cdt", Run(argc, argv));
}
