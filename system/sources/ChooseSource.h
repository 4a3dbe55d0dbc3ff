// The camera's frame source for what a run asks to film, chosen by the
// table of inputs (InputKinds.h): the named scene when no input is given,
// otherwise the inputs by their kind, directories standing for their files
// of those kinds. Pictures are read, checked and scaled here, and block
// files checked, before anything is written anywhere.
#ifndef VEDROLUX_SOURCES_CHOOSESOURCE_H
#define VEDROLUX_SOURCES_CHOOSESOURCE_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pictures/PictureFit.h"
#include "rig/FrameSource.h"
#include "rig/sensor/FrameSynthesis.h"

namespace sources {

struct SourceRequest {
    // Files and directories, in the order given; none: the scene.
    std::vector<std::string> inputs;
    // One of SceneNames().
    std::string scene;
    // LAYER_H size of the frames made from pictures and the scene.
    rig::sensor::FrameSize size;
    // How a picture of another shape is fitted.
    pictures::PictureFit fit = pictures::FIT_CROP;
    // Block files played over again.
    bool loop = false;
};

struct ChosenSource {
    std::unique_ptr<rig::FrameSource> source;
    // The input files, directories expanded; none for the scene.
    std::vector<std::string> files;
    // The frames the source holds; -1: without end.
    int64_t available = -1;
    // Every input is a block file, which carries its own size.
    bool onlyBlocks = false;
    // Some input is a block file.
    bool anyBlocks = false;
};

// False with one line naming the file and the reason.
bool ChooseSource(const SourceRequest& request, ChosenSource* chosen, std::string* error);

}  // namespace sources

#endif
