#include "tools/runner/Inputs.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <utility>

#include "files/Directory.h"
#include "pictures/JpegReader.h"
#include "pictures/PictureFit.h"
#include "pictures/PngReader.h"
#include "pictures/PpmReader.h"
#include "rig/sensor/FrameSynthesis.h"
#include "sources/FbkFileSource.h"
#include "sources/PlaylistSource.h"
#include "sources/Scene.h"

namespace {

enum InputKind { INPUT_FBK, INPUT_PNG, INPUT_JPEG, INPUT_PPM, INPUT_UNKNOWN };

InputKind KindOf(const std::string& path) {
    size_t dot = path.find_last_of("./");
    if (dot == std::string::npos || path[dot] != '.') return INPUT_UNKNOWN;
    std::string extension;
    for (size_t i = dot + 1; i < path.size(); ++i)
        extension += static_cast<char>(std::tolower(static_cast<unsigned char>(path[i])));
    if (extension == "fbk") return INPUT_FBK;
    if (extension == "png") return INPUT_PNG;
    if (extension == "jpg" || extension == "jpeg") return INPUT_JPEG;
    if (extension == "ppm") return INPUT_PPM;
    return INPUT_UNKNOWN;
}

bool ReadPicture(const std::string& path, InputKind kind, host::PictureSink* sink,
                 std::string* error) {
    switch (kind) {
        case INPUT_PPM:
            return host::ReadPpm(path, sink, error);
        case INPUT_PNG:
            return host::ReadPng(path, sink, error);
        case INPUT_JPEG:
            return host::ReadJpeg(path, sink, error);
        default:
            *error = path + ": not a picture";
            return false;
    }
}

bool IsDirectory(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The directory's regular files of the kinds the runner reads, in name order.
bool ListInputDirectory(const std::string& directory, std::vector<std::string>* files,
                        std::string* error) {
    std::vector<host::DirectoryFile> regular;
    if (!host::ListRegularFiles(directory, &regular, error)) return false;
    std::vector<std::string> names;
    for (const host::DirectoryFile& file : regular)
        if (KindOf(file.name) != INPUT_UNKNOWN) names.push_back(file.name);
    if (names.empty()) {
        *error = directory + ": no .fbk, .png, .jpg, .jpeg or .ppm files in it";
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
    const host::FrameSize size{options.width, options.height};
    if (options.inputs.empty()) {
        plan->source.reset(new host::SceneSource(options.scene, size));
        plan->defaultFrames = SCENE_DEFAULT_FRAMES;
        return true;
    }
    std::vector<std::string> inputs;
    if (!ExpandInputs(options.inputs, &inputs, error)) return false;
    bool onlyBlocks = true;
    for (const std::string& path : inputs) {
        InputKind kind = KindOf(path);
        if (kind == INPUT_UNKNOWN) {
            *error = path + ": unknown kind of input (expected .fbk, .png, .jpg, .jpeg or .ppm)";
            return false;
        }
        // Block files are read only as their frames come up: checked now, so
        // that a missing or empty one stops the run before the medium is made.
        if (kind == INPUT_FBK && !host::CheckBlockFile(path, error)) return false;
        onlyBlocks = onlyBlocks && kind == INPUT_FBK;
        plan->anyBlocks = plan->anyBlocks || kind == INPUT_FBK;
    }
    plan->defaultFrames = static_cast<int64_t>(inputs.size());
    plan->onlyBlocks = onlyBlocks;
    // A recording is played once unless looped; a list with pictures is
    // filmed over again.
    if (onlyBlocks && !options.loop) {
        plan->source.reset(new host::FbkFileSource(inputs));
        plan->available = static_cast<int64_t>(inputs.size());
        return true;
    }
    std::unique_ptr<host::PlaylistSource> playlist(new host::PlaylistSource);
    for (const std::string& path : inputs) {
        InputKind kind = KindOf(path);
        if (kind == INPUT_FBK) {
            playlist->AddBlockFile(path);
            continue;
        }
        host::FittingScaler scaler(2 * size.width, 2 * size.height, options.fit);
        if (!ReadPicture(path, kind, &scaler, error)) return false;
        playlist->AddPicture(std::move(scaler.Picture()));
    }
    plan->source = std::move(playlist);
    return true;
}
