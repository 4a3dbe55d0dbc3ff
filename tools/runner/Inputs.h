// The camera's frame source as the options ask for it: the built-in scene
// when no input is given, otherwise the inputs by their kind
// (sources/InputKinds.h). Pictures are read, checked and scaled here, before
// anything is written anywhere.
#ifndef VEDROLUX_TOOLS_RUNNER_INPUTS_H
#define VEDROLUX_TOOLS_RUNNER_INPUTS_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rig/FrameSource.h"
#include "tools/runner/Options.h"

// The inputs with every directory replaced by its files of the kinds filmed
// (InputKinds), in name order. False with "DIR: reason" for a directory that
// cannot be read or holds none.
bool ExpandInputs(const std::vector<std::string>& inputs, std::vector<std::string>* files,
                  std::string* error);

struct FramePlan {
    std::unique_ptr<rig::FrameSource> source;
    // The frames to deliver when --frames is not given.
    int64_t defaultFrames = 0;
    // The frames the source holds; -1: without end.
    int64_t available = -1;
    // Every input is a frame block file, which carries its own size.
    bool onlyBlocks = false;
    // Some input is a frame block file: --paced has something to pace.
    bool anyBlocks = false;
};

// The source the options ask for. False with one line naming the file and
// the reason.
bool MakeFrameSource(const RunnerOptions& options, FramePlan* plan, std::string* error);

#endif
