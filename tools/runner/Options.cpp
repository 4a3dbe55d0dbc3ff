#include "tools/runner/Options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

bool ParseCount(const char* text, int64_t* value) {
    if (text == nullptr || *text == '\0') return false;
    char* end = nullptr;
    errno = 0;
    long long parsed = std::strtoll(text, &end, 10);
    if (errno != 0 || *end != '\0' || parsed < 0) return false;
    *value = parsed;
    return true;
}

}  // namespace

const char* Usage() {
    return "usage: vedrolux-host [options]\n"
           "Runs the vedrolux object on the emulated robot system.\n"
           "  --input FILE...  frame block files (.fbk), delivered in the order given\n"
           "  --medium DIR     host directory standing for the medium /MS/ (default ./MS)\n"
           "  --frames N       frames the camera delivers (default: each input once)\n"
           "  --help           this text\n";
}

bool ParseOptions(int argc, char** argv, RunnerOptions* options, std::string* error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--help" || arg == "-h") {
            options->help = true;
        } else if (arg == "--input") {
            bool any = false;
            while (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0) {
                options->inputs.push_back(argv[++i]);
                any = true;
            }
            if (!any) {
                *error = "--input needs at least one file";
                return false;
            }
        } else if (arg == "--medium") {
            if (value == nullptr || *value == '\0') {
                *error = "--medium needs a directory";
                return false;
            }
            options->medium = value;
            ++i;
        } else if (arg == "--frames") {
            if (!ParseCount(value, &options->frames)) {
                *error = std::string("--frames needs a whole number of 0 or more, not '") +
                         (value ? value : "") + "'";
                return false;
            }
            ++i;
        } else {
            *error = "unknown option '" + arg + "' (see --help)";
            return false;
        }
    }
    return true;
}
