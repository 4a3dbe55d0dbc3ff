/*
 * Plays frame block files as a recording: frame n is the nth file, read only when Next asks for
 * it. Checking and reading open the file separately, so both apply the size bound and refuse an
 * empty file, while only the check looks for a picture's first bytes. A read goes to the frame's
 * room when it has one, otherwise to its block.
 */
#include "sources/FbkFileSource.h"

#include <sys/stat.h>

#include <cstdio>

#include "files/FileBytes.h"
#include "files/RegularFile.h"
#include "pictures/PictureKind.h"
#include "rig/sensor/FrameSynthesis.h"

namespace sources {

namespace {

bool RefuseEmpty(const std::string& path, std::string* error) {
    *error = path + ": empty frame block file";
    return false;
}

}  // namespace

const files::FileBound& BlockFileBound() {
    static const files::FileBound bound = {
        rig::sensor::FrameBlockBytes({rig::sensor::FRAME_MAX_SIDE, rig::sensor::FRAME_MAX_SIDE}),
        "the largest frame block the camera makes"};
    return bound;
}

bool CheckBlockFile(const std::string& path, std::string* error) {
    struct stat info;
    FILE* file = files::OpenRegularFile(path, &info, error);
    if (file == nullptr) return false;
    // A block has no signature of its own (its header is the platform's):
    // what begins as a picture is one.
    uint8_t first[pictures::PICTURE_SIGNATURE_BYTES];
    const size_t got = std::fread(first, 1, sizeof first, file);
    // Closed before the verdicts, so that no return below leaves the file open.
    std::fclose(file);
    if (static_cast<uint64_t>(info.st_size) > BlockFileBound().most) {
        *error = files::LargerThan(path, BlockFileBound());
        return false;
    }
    const std::string kind =
        pictures::PictureKindOf(first, got, static_cast<uint64_t>(info.st_size));
    if (!kind.empty()) {
        *error = path + ": " + kind + ", not a frame block";
        return false;
    }
    // RefuseEmpty sets the error and returns false, so this is true only for a non-empty file.
    return info.st_size != 0 || RefuseEmpty(path, error);
}

bool ReadBlockFile(const std::string& path, std::vector<uint8_t>* block, std::string* error) {
    if (!files::ReadFileBytes(path, block, error, BlockFileBound())) return false;
    return !block->empty() || RefuseEmpty(path, error);
}

bool ReadBlockFile(const std::string& path, rig::SourceFrame* frame, std::string* error) {
    rig::BlockRoom* const room = frame->room;
    if (room == nullptr) return ReadBlockFile(path, frame->block, error);
    bool placed = false;
    if (!files::ReadFileInto(path, [room](size_t bytes) { return room->Take(bytes); }, &placed,
                             frame->block, error, BlockFileBound()))
        return false;
    frame->placed = placed;
    // Placed bytes are in the room, so an empty block means an empty file only when nothing was
    // placed.
    return placed || !frame->block->empty() || RefuseEmpty(path, error);
}

FbkFileSource::FbkFileSource(const std::vector<std::string>& paths) {
    // BlockReader's signature picks the overload that takes a SourceFrame.
    for (const std::string& path : paths) files_.push_back(BlockFile{path, ReadBlockFile});
}

bool FbkFileSource::Next(int64_t frameIndex, rig::SourceFrame* frame, std::string* error) {
    // With 3 files, indexes 0 to 2 are read and 3 gives false with the error left untouched.
    if (frameIndex < 0 || static_cast<uint64_t>(frameIndex) >= files_.size()) return false;
    const BlockFile& file = files_[static_cast<size_t>(frameIndex)];
    return file.read(file.path, frame, error);
}

}  // namespace sources
