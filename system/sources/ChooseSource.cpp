#include "sources/ChooseSource.h"

#include <sys/stat.h>

#include <utility>

#include "files/Directory.h"
#include "sources/FbkFileSource.h"
#include "sources/InputKinds.h"
#include "sources/PlaylistSource.h"
#include "sources/Scene.h"

namespace sources {

namespace {

bool IsDirectory(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The directory's regular files of the kinds filmed, in name order.
bool ListInputDirectory(const std::string& directory, std::vector<std::string>* files,
                        std::string* error) {
    std::vector<files::DirectoryFile> regular;
    if (!files::ListRegularFiles(directory, &regular, error)) return false;
    std::vector<std::string> names;
    for (const files::DirectoryFile& file : regular) {
        const InputKind* kind = InputKindOf(file.name);
        if (kind != nullptr && kind->inDirectories) names.push_back(file.name);
    }
    if (names.empty()) {
        *error = directory + ": no " + InputExtensions(true) + " files in it";
        return false;
    }
    const std::string prefix = directory.back() == '/' ? directory : directory + "/";
    for (const std::string& name : names) files->push_back(prefix + name);
    return true;
}

// The inputs with every directory replaced by its files of the kinds filmed,
// in name order. False with "DIR: reason" for a directory that cannot be
// read or holds none.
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

}  // namespace

bool ChooseSource(const SourceRequest& request, ChosenSource* chosen, std::string* error) {
    if (request.inputs.empty()) {
        chosen->source.reset(new SceneSource(request.scene, request.size));
        return true;
    }
    std::vector<std::string>& inputs = chosen->files;
    if (!ExpandInputs(request.inputs, &inputs, error)) return false;
    bool onlyBlocks = true;
    for (const std::string& path : inputs) {
        const InputKind* kind = InputKindOf(path);
        if (kind == nullptr) {
            *error = path + ": unknown kind of input (expected " + InputExtensions() + ")";
            return false;
        }
        const bool block = kind->readBlock != nullptr;
        // Block files are read only as their frames come up: checked now, so
        // that a missing or empty one stops the run before the medium is made.
        if (block && !CheckBlockFile(path, error)) return false;
        onlyBlocks = onlyBlocks && block;
        chosen->anyBlocks = chosen->anyBlocks || block;
    }
    chosen->onlyBlocks = onlyBlocks;
    // A recording is played once unless looped; a list with pictures is
    // filmed over again.
    if (onlyBlocks && !request.loop) {
        std::vector<BlockFile> files;
        for (const std::string& path : inputs)
            files.push_back(BlockFile{path, InputKindOf(path)->readBlock});
        chosen->source.reset(new FbkFileSource(std::move(files)));
        chosen->available = static_cast<int64_t>(inputs.size());
        return true;
    }
    std::unique_ptr<PlaylistSource> playlist(new PlaylistSource);
    for (const std::string& path : inputs) {
        const InputKind* kind = InputKindOf(path);
        if (kind->readBlock != nullptr) {
            playlist->AddBlockFile(path, kind->readBlock);
            continue;
        }
        pictures::FittingScaler scaler(2 * request.size.width, 2 * request.size.height,
                                       request.fit);
        if (!kind->readPicture(path, &scaler, error)) return false;
        playlist->AddPicture(std::move(scaler.Picture()));
    }
    chosen->source = std::move(playlist);
    return true;
}

}  // namespace sources
