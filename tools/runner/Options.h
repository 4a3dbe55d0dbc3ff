// The runner's command line: one table of options makes both the parser and
// the --help text; each default is the initial value of its field here.
#ifndef VEDROLUX_TOOLS_RUNNER_OPTIONS_H
#define VEDROLUX_TOOLS_RUNNER_OPTIONS_H

#include <cstdint>
#include <string>
#include <vector>

#include "host/Medium.h"
#include "host/ObjectTime.h"
#include "pictures/PictureFit.h"
#include "rig/sensor/FrameSynthesis.h"
#include "sources/Scene.h"
#include "tools/common/OptionTable.h"

namespace runner {

// The runner's exit statuses.
const int STATUS_DONE = 0;
// An input, or an output the runner writes, could not be read or written.
const int STATUS_FILES = 1;
const int STATUS_OPTIONS = 2;
// The system saw a fault: a bad call of the object, or a region left alive.
const int STATUS_FAULT = 3;
// The object could not write a file on the medium, so the capture failed;
// with --strict also when it refused a block.
const int STATUS_CAPTURE_FAILED = 4;
// Ended by a signal: 128 + its number, as a shell reports it.
const int STATUS_SIGNAL_BASE = 128;

// The scene's frames when --frames is not given.
const int64_t SCENE_DEFAULT_FRAMES = 8;

struct RunnerOptions {
    // The objects the system loads, in load order, by image name; given
    // with --objects (the summary then speaks of each).
    std::vector<std::string> objects = {"vedrolux"};
    bool objectsGiven = false;
    // Where their images are searched first, in this order; then beside the
    // runner and the installed images.
    std::vector<std::string> objectPaths;
    // The connection table; empty: made from the objects loaded.
    std::string connections;
    std::vector<std::string> inputs;
    // The built-in scene filmed when no input is given.
    std::string scene = sources::DEFAULT_SCENE;
    bool sceneGiven = false;
    // LAYER_H size of the frames made from pictures and the scene.
    int32_t width = rig::sensor::DEFAULT_FRAME_SIZE.width;
    int32_t height = rig::sensor::DEFAULT_FRAME_SIZE.height;
    bool sizeGiven = false;
    // How a picture of another shape is fitted to the camera's.
    pictures::PictureFit fit = pictures::FIT_CROP;
    bool fitGiven = false;
    std::string medium = host::DEFAULT_MEDIUM_DIRECTORY;
    // Use the medium directory as it is, without creating OPEN-R/MW/DATA/P.
    bool unpreparedMedium = false;
    // Lifecycle script; empty: start, the frames, stop, destroy.
    std::string lifecycle;
    // -1: each input once, or SCENE_DEFAULT_FRAMES of the scene.
    int64_t frames = -1;
    // Play the inputs over again until the frames are delivered.
    bool loop = false;
    // Directory that gets every delivered frame as frame-NNNNNN.fbk.
    std::string record;
    // File that gets one JSON line per delivered frame.
    std::string frameLog;
    // HTML page written after the run.
    std::string report;
    // Exit with STATUS_CAPTURE_FAILED when the object refused a block too.
    bool strict = false;
    // Table file the camera detects with in place of the object's.
    std::string colorTable;
    // File that gets the table record as the object handed it over.
    std::string saveColorTable;
    // The camera's timing: frames at the simulated clock's frame times
    // (default), a recording paced like a live camera, or every frame at the
    // moment readiness arrives.
    bool paced = false;
    bool instant = false;
    // The clock follows the wall clock instead of the simulated time.
    bool realTime = false;
    // The medium model; -1: its default.
    int64_t mediumLatencyMs = -1;
    int64_t mediumSpeed = -1;
    bool help = false;
    bool version = false;
    bool listScenes = false;
    bool listObjects = false;
    // No progress and no notes: of the runner's own lines only the summary
    // and what went wrong.
    bool quiet = false;
};

// The options, in the order --help lists them, each writing into `options`.
std::vector<common::ToolOption> RunnerOptionTable(RunnerOptions* options);
// False with a one-line reason naming the bad argument; `options` then
// holds what was applied before it.
bool ParseOptions(int argc, char** argv, RunnerOptions* options, std::string* error);
// The exit statuses and what each means, as --help and the README give them.
std::vector<common::ToolStatus> RunnerStatuses();
// The --help text.
std::string Usage();

}  // namespace runner

#endif
