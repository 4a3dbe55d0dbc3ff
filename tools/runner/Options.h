// The runner's command line.
#ifndef VEDROLUX_TOOLS_RUNNER_OPTIONS_H
#define VEDROLUX_TOOLS_RUNNER_OPTIONS_H

#include <cstdint>
#include <string>
#include <vector>

struct RunnerOptions {
    std::vector<std::string> inputs;
    // The built-in scene filmed when no input is given.
    std::string scene = "ball";
    bool sceneGiven = false;
    // LAYER_H size of the frames made from pictures and the scene.
    int32_t width = 160;
    int32_t height = 120;
    std::string medium = "./MS";
    // Use the medium directory as it is, without creating OPEN-R/MW/DATA/P.
    bool unpreparedMedium = false;
    // Lifecycle script; empty: start, the frames, stop, destroy.
    std::string lifecycle;
    // -1: each input once.
    int64_t frames = -1;
    // Play the inputs over again until the frames are delivered.
    bool loop = false;
    // Directory that gets every delivered frame as frame-NNNNNN.fbk.
    std::string record;
    // File that gets one JSON line per delivered frame.
    std::string frameLog;
    // HTML page written after the run.
    std::string report;
    bool help = false;
};

// False with a one-line reason naming the bad argument.
bool ParseOptions(int argc, char** argv, RunnerOptions* options, std::string* error);
// The --help text.
const char* Usage();

#endif
