/*
 * Delivers frame block files by index, one whole file a frame, and can check such a file without
 * reading its contents. Both ways refuse an empty file through RefuseEmpty, so the reason reads
 * the same.
 */
#include "sources/FbkFileSource.h"

#include <sys/stat.h>

#include <cstdio>

#include "files/FileBytes.h"
#include "files/RegularFile.h"

namespace sources {

namespace {

bool RefuseEmpty(const std::string& path, std::string* error) {
    *error = path + ": empty frame block file";
    return false;
}

}  // namespace

bool CheckBlockFile(const std::string& path, std::string* error) {
    struct stat info;
    FILE* file = files::OpenRegularFile(path, &info, error);
    if (file == nullptr) return false;
    std::fclose(file);
    return info.st_size != 0 || RefuseEmpty(path, error);
}

bool ReadBlockFile(const std::string& path, std::vector<uint8_t>* block, std::string* error) {
    if (!files::ReadFileBytes(path, block, error)) return false;
    return !block->empty() || RefuseEmpty(path, error);
}

bool FbkFileSource::Next(int64_t frameIndex, rig::SourceFrame* frame, std::string* error) {
    // Past the end it returns false and leaves the error untouched, unlike a failed read: with 2
    // paths, index 2 ends the source.
    if (frameIndex < 0 || static_cast<uint64_t>(frameIndex) >= paths_.size()) return false;
    return ReadBlockFile(paths_[static_cast<size_t>(frameIndex)], frame->block, error);
}

}  // namespace sources
