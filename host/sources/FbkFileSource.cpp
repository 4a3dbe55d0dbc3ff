/*
 * Reads frame blocks from files, one whole file per frame, in the order of paths_. Next returns
 * false without an error text at the end of the list, and with one when reading fails or the file
 * is empty.
 */
#include "host/sources/FbkFileSource.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/RegularFile.h"

namespace host {

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes, std::string* error) {
    struct stat info;
    FILE* file = OpenRegularFile(path, &info, error);
    if (file == nullptr) return false;
    bytes->clear();
    uint8_t chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes->insert(bytes->end(), chunk, chunk + got);
    // fread gives 0 at the end and on an error alike; ferror tells them apart and needs the file
    // still open.
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        *error = path + ": read error";
        return false;
    }
    return true;
}

bool CheckBlockFile(const std::string& path, std::string* error) {
    struct stat info;
    FILE* file = OpenRegularFile(path, &info, error);
    if (file == nullptr) return false;
    std::fclose(file);
    if (info.st_size == 0) {
        *error = path + ": empty frame block file";
        return false;
    }
    return true;
}

bool FbkFileSource::Next(int64_t, std::vector<uint8_t>* block, std::string* error) {
    if (next_ >= paths_.size()) return false;
    if (!ReadFileBytes(paths_[next_], block, error)) return false;
    // Moves on only after a successful read: a file that failed is tried again by the next call,
    // an empty one is passed over.
    ++next_;
    if (block->empty()) {
        *error = paths_[next_ - 1] + ": empty frame block file";
        return false;
    }
    return true;
}

}  // namespace host
