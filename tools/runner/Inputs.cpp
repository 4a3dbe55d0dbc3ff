#include "tools/runner/Inputs.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "files/Directory.h"
#include "pictures/PictureFit.h"
#include "rig/sensor/FrameSynthesis.h"
#include "sources/FbkFileSource.h"
#include "sources/InputKinds.h"
#include "sources/PlaylistSource.h"
#include "sources/Scene.h"

namespace {

bool IsDirectory(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The directory's regular files of the kinds the runner reads, in name order.
bool ListInputDirectory(const std::string& directory, std::vector<std::string>* files,
                        std::string* error) {
    std::vector<files::DirectoryFile> regular;
    if (!files::ListRegularFiles(directory, &regular, error)) return false;
    std::vector<std::string> names;
    for (const files::DirectoryFile& file : regular)
        if (sources::InputKindOf(file.name) != nullptr) names.push_back(file.name);
    if (names.empty()) {
        *error = directory + ": no " + sources::InputExtensions() + " files in it";
        return false;
    }
    const std::string prefix = directory.back() == '/' ? directory : directory + "/";
    for (const std::string& name : names) files->push_back(prefix + name);
    return true;
}

}  // namespace

bool ExpandInputs(const std::vector<std::string>& inputs, std::vector<std::string>* files,
                  std::string* error) {
    files->clear();
    for (const std::string& input : inputs) {
        if (!IsDirectory(input)) {
            files->push_back(input);
        } else if (!ListInputDirectory(input, files, error)) {
            return false;
        }
    }
    return true;
}

bool MakeFrameSource(const RunnerOptions& options, FramePlan* plan, std::string* error) {
    const rig::sensor::FrameSize size{options.width, options.height};
    if (options.inputs.empty()) {
        plan->source.reset(new sources::SceneSource(options.scene, size));
        plan->defaultFrames = SCENE_DEFAULT_FRAMES;
        return true;
    }
    std::vector<std::string> inputs;
    if (!ExpandInputs(options.inputs, &inputs, error)) return false;
    bool onlyBlocks = true;
    for (const std::string& path : inputs) {
        const sources::InputKind* kind = sources::InputKindOf(path);
        if (kind == nullptr) {
            *error = path + ": unknown kind of input (expected " + sources::InputExtensions() + ")";
            return false;
        }
        const bool block = kind->readPicture == nullptr;
        // Block files are read only as their frames come up: checked now, so
        // that a missing or empty one stops the run before the medium is made.
        if (block && !sources::CheckBlockFile(path, error)) return false;
        onlyBlocks = onlyBlocks && block;
        plan->anyBlocks = plan->anyBlocks || block;
    }
    plan->defaultFrames = static_cast<int64_t>(inputs.size());
    plan->onlyBlocks = onlyBlocks;
    // A recording is played once unless looped; a list with pictures is
    // filmed over again.
    if (onlyBlocks && !options.loop) {
        plan->source.reset(new sources::FbkFileSource(inputs));
        plan->available = static_cast<int64_t>(inputs.size());
        return true;
    }
    std::unique_ptr<sources::PlaylistSource> playlist(new sources::PlaylistSource);
    for (const std::string& path : inputs) {
        const sources::InputKind* kind = sources::InputKindOf(path);
        if (kind->readPicture == nullptr) {
            playlist->AddBlockFile(path);
            continue;
        }
        pictures::FittingScaler scaler(2 * size.width, 2 * size.height, options.fit);
        if (!kind->readPicture(path, &scaler, error)) return false;
        playlist->AddPicture(std::move(scaler.Picture()));
    }
    plan->source = std::move(playlist);
    return true;
}
