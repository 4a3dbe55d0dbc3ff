#include "tools/runner/Options.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "host/camera/FrameSynthesis.h"
#include "host/camera/Scene.h"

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

// "WxH" with decimal numbers and nothing else.
bool ParseSize(const char* text, int64_t* width, int64_t* height) {
    if (text == nullptr || !std::isdigit(static_cast<unsigned char>(*text))) return false;
    char* end = nullptr;
    errno = 0;
    long long w = std::strtoll(text, &end, 10);
    if (errno != 0 || *end != 'x' || !std::isdigit(static_cast<unsigned char>(end[1])))
        return false;
    long long h = std::strtoll(end + 1, &end, 10);
    if (errno != 0 || *end != '\0') return false;
    *width = w;
    *height = h;
    return true;
}

std::string KnownScenes() {
    std::string names;
    for (const std::string& name : host::SceneNames()) names += (names.empty() ? "" : ", ") + name;
    return names;
}

}  // namespace

const char* Usage() {
    return "usage: vedrolux-host [options]\n"
           "Runs the vedrolux object on the emulated robot system.\n"
           "  --input FILE...  inputs in the order given: frame block files (.fbk) as they\n"
           "                   are, pictures (.png, .jpg, .jpeg, .ppm) made into frames; a\n"
           "                   list with pictures starts over to fill --frames; a\n"
           "                   directory gives its files of those kinds in name order\n"
           "                   (default: none, the built-in scene)\n"
           "  --loop           play the inputs over again until --frames are delivered\n"
           "                   (default off: each input once)\n"
           "  --scene NAME     built-in scene filmed when no input is given: ball\n"
           "                   (default ball)\n"
           "  --size WxH       LAYER_H size of frames made from pictures and the scene:\n"
           "                   multiples of 4, width 16 to 2048, height 4 to 2048\n"
           "                   (default 160x120)\n"
           "  --medium DIR     host directory standing for the medium /MS/ (default ./MS);\n"
           "                   its OPEN-R/MW/DATA/P/ is created as on a prepared medium\n"
           "  --unprepared-medium\n"
           "                   use the medium directory as it is: create nothing in it\n"
           "  --lifecycle STEPS\n"
           "                   lifecycle messages and frame deliveries after initialise\n"
           "                   and connect, comma-separated: start, stop, destroy,\n"
           "                   frames:K (the next K frames; while stopped they are\n"
           "                   delivered anyway and ignored), e.g.\n"
           "                   start,frames:2,stop,frames:1,start,frames:3,stop,destroy\n"
           "                   (default start,frames:N,stop,destroy with N from --frames)\n"
           "  --frames N       frames the camera delivers (default: each input once, or 8\n"
           "                   of the scene)\n"
           "  --record DIR     save every delivered frame as DIR/frame-NNNNNN.fbk (NNNNNN\n"
           "                   its delivery count from 000001); DIR is made if missing and\n"
           "                   must not hold a recording yet; play it back with --input DIR\n"
           "                   (default: no recording)\n"
           "  --frame-log FILE one JSON object per line for every delivered frame: handled\n"
           "                   and at which step, its tag information, dropped frames, the\n"
           "                   files it wrote and whether each succeeded (default: none)\n"
           "  --report FILE    after the run, one self-contained HTML page of the files on\n"
           "                   the medium, the colour frequencies, the console and the log\n"
           "                   (default: none)\n"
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
        } else if (arg == "--scene") {
            if (value == nullptr || *value == '\0') {
                *error = "--scene needs a name (known scenes: " + KnownScenes() + ")";
                return false;
            }
            if (!host::IsScene(value)) {
                *error = std::string("--scene: unknown scene '") + value +
                         "' (known scenes: " + KnownScenes() + ")";
                return false;
            }
            options->scene = value;
            options->sceneGiven = true;
            ++i;
        } else if (arg == "--size") {
            int64_t width, height;
            std::string reason;
            if (!ParseSize(value, &width, &height)) {
                *error = std::string("--size needs WxH, e.g. 160x120, not '") +
                         (value ? value : "") + "'";
                return false;
            }
            if (!host::CheckFrameSize(width, height, &reason)) {
                *error = "--size " + reason;
                return false;
            }
            options->width = static_cast<int32_t>(width);
            options->height = static_cast<int32_t>(height);
            ++i;
        } else if (arg == "--medium") {
            if (value == nullptr || *value == '\0') {
                *error = "--medium needs a directory";
                return false;
            }
            options->medium = value;
            ++i;
        } else if (arg == "--unprepared-medium") {
            options->unpreparedMedium = true;
        } else if (arg == "--lifecycle") {
            if (value == nullptr || *value == '\0') {
                *error = "--lifecycle needs steps, e.g. start,frames:2,stop,destroy";
                return false;
            }
            options->lifecycle = value;
            ++i;
        } else if (arg == "--loop") {
            options->loop = true;
        } else if (arg == "--record" || arg == "--frame-log" || arg == "--report") {
            if (value == nullptr || *value == '\0' || std::strncmp(value, "--", 2) == 0) {
                *error = arg + (arg == "--record" ? " needs a directory" : " needs a file");
                return false;
            }
            std::string& target = arg == "--record"      ? options->record
                                  : arg == "--frame-log" ? options->frameLog
                                                         : options->report;
            target = value;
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
    if (!options->lifecycle.empty() && options->frames >= 0) {
        *error = "--frames and --lifecycle exclude each other: the script's frames:K say how many";
        return false;
    }
    if (options->loop && options->inputs.empty()) {
        *error = "--loop plays --input's files over again: give --input";
        return false;
    }
    if (options->loop && options->frames < 0 && options->lifecycle.empty()) {
        *error = "--loop needs --frames N (or --lifecycle) to say when to stop";
        return false;
    }
    if (options->sceneGiven && !options->inputs.empty()) {
        *error = "--scene and --input exclude each other: the scene stands in for inputs";
        return false;
    }
    return true;
}
