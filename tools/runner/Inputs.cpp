#include "tools/runner/Inputs.h"

#include <cctype>
#include <utility>

#include "host/camera/FbkFileSource.h"
#include "host/camera/FrameSynthesis.h"
#include "host/camera/PlaylistSource.h"
#include "host/camera/PpmReader.h"
#include "host/camera/Scene.h"
#ifdef VEDROLUX_PICTURES
#include "host/pictures/JpegReader.h"
#include "host/pictures/PngReader.h"
#endif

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
#ifdef VEDROLUX_PICTURES
        case INPUT_PNG:
            return host::ReadPng(path, sink, error);
        case INPUT_JPEG:
            return host::ReadJpeg(path, sink, error);
#else
        case INPUT_PNG:
        case INPUT_JPEG:
            *error = path +
                     ": this build reads no PNG or JPEG pictures (built without libpng "
                     "and libjpeg)";
            return false;
#endif
        default:
            *error = path + ": not a picture";
            return false;
    }
}

}  // namespace

bool MakeFrameSource(const RunnerOptions& options, std::unique_ptr<host::FrameSource>* source,
                     int64_t* defaultFrames, std::string* error) {
    const host::FrameSize size{options.width, options.height};
    if (options.inputs.empty()) {
        source->reset(new host::SceneSource(options.scene, size));
        *defaultFrames = SCENE_DEFAULT_FRAMES;
        return true;
    }
    bool onlyBlocks = true;
    for (const std::string& path : options.inputs) {
        InputKind kind = KindOf(path);
        if (kind == INPUT_UNKNOWN) {
            *error = path + ": unknown kind of input (expected .fbk, .png, .jpg, .jpeg or .ppm)";
            return false;
        }
        onlyBlocks = onlyBlocks && kind == INPUT_FBK;
    }
    *defaultFrames = static_cast<int64_t>(options.inputs.size());
    // A recording is played once; a list with pictures is filmed over again.
    if (onlyBlocks) {
        source->reset(new host::FbkFileSource(options.inputs));
        return true;
    }
    std::unique_ptr<host::PlaylistSource> playlist(new host::PlaylistSource);
    for (const std::string& path : options.inputs) {
        InputKind kind = KindOf(path);
        if (kind == INPUT_FBK) {
            playlist->AddBlockFile(path);
            continue;
        }
        host::PictureScaler scaler(2 * size.width, 2 * size.height);
        if (!ReadPicture(path, kind, &scaler, error)) return false;
        playlist->AddPicture(std::move(scaler.Picture()));
    }
    *source = std::move(playlist);
    return true;
}
