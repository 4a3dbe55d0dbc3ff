// The camera's frame source as the options ask for it, chosen by the table
// of inputs (sources/ChooseSource.h): the built-in scene when no input is
// given, otherwise the inputs by their kind. Pictures are read, checked and
// scaled there, before anything is written anywhere.
#ifndef VEDROLUX_TOOLS_RUNNER_INPUTS_H
#define VEDROLUX_TOOLS_RUNNER_INPUTS_H

#include <cstdint>
#include <memory>
#include <string>

#include "rig/FrameSource.h"
#include "tools/runner/Options.h"

namespace runner {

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

}  // namespace runner

#endif
