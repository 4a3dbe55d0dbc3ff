// The camera's frame source as the options ask for it: the built-in scene
// when no input is given, otherwise the inputs by their extension. Pictures
// are read, checked and scaled here, before anything is written anywhere.
#ifndef VEDROLUX_TOOLS_RUNNER_INPUTS_H
#define VEDROLUX_TOOLS_RUNNER_INPUTS_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/sources/FrameSource.h"
#include "tools/runner/Options.h"

// The inputs with every directory replaced by its .fbk, .png, .jpg, .jpeg
// and .ppm files in name order. False with "DIR: reason" for a directory
// that cannot be read or holds none.
bool ExpandInputs(const std::vector<std::string>& inputs, std::vector<std::string>* files,
                  std::string* error);

// The source and the number of frames to deliver when --frames is not
// given. False with one line naming the file and the reason.
bool MakeFrameSource(const RunnerOptions& options, std::unique_ptr<host::FrameSource>* source,
                     int64_t* defaultFrames, std::string* error);

#endif
