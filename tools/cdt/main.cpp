// vedrolux-cdt: colour detection tables for the camera, learnt from marked
// pictures, measured on others, shown as a picture and written as C++.
#include <cstdio>
#include <string>

#include "host/System.h"
#include "tools/cdt/CdtOptions.h"
#include "tools/cdt/Commands.h"
#include "tools/common/BuildVersion.h"
#include "tools/common/SceneList.h"

int main(int argc, char** argv) {
    // The object's readers and writers log on the system's console.
    host::System system;
    cdt::CdtOptions options;
    std::string error;
    if (!cdt::ParseCdtOptions(argc, argv, &options, &error)) {
        std::fprintf(stderr, "vedrolux-cdt: %s\n", error.c_str());
        return 2;
    }
    if (options.version) {
        std::fputs(common::VersionText("vedrolux-cdt").c_str(), stdout);
        return 0;
    }
    if (options.listScenes) {
        std::fputs(common::SceneList().c_str(), stdout);
        return 0;
    }
    if (options.help) {
        std::fputs(cdt::CdtUsage(options.command).c_str(), stdout);
        return 0;
    }
    if (options.command == "learn") return cdt::RunLearn(options);
    if (options.command == "test") return cdt::RunTest(options);
    if (options.command == "show") return cdt::RunShow(options);
    if (options.command == "scene") return cdt::RunScene(options);
    return cdt::RunSource(options);
}
