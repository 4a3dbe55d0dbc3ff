/*
 * Stores each frame block unchanged as a numbered file in one directory. Open has to succeed
 * first, because Record builds its paths from the directory kept there. The first failure in
 * Record stays in error_, and while that is set further calls write nothing.
 */
#include "inspect/FrameRecorder.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace host {

namespace {

bool IsRecordedFrame(const char* name) {
    // Prefix and suffix alone take ten characters, so a longer name has at least one between them.
    const size_t length = std::strlen(name);
    return std::strncmp(name, "frame-", 6) == 0 && length > 10 &&
           std::strcmp(name + length - 4, ".fbk") == 0;
}

}  // namespace

std::string FrameRecorder::FileName(int64_t delivery) {
    char name[32];
    // Six digits keep names in delivery order up to 999999: 42 gives frame-000042.fbk.
    std::snprintf(name, sizeof name, "frame-%06lld.fbk", static_cast<long long>(delivery));
    return name;
}

bool FrameRecorder::Open(const std::string& directory, std::string* error) {
    if (mkdir(directory.c_str(), 0777) != 0 && errno != EEXIST) {
        *error = directory + ": " + std::strerror(errno);
        return false;
    }
    // EEXIST also arises when a plain file has this name, so the type is checked separately.
    struct stat info;
    if (stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        *error = directory + ": not a directory";
        return false;
    }
    DIR* dir = opendir(directory.c_str());
    if (dir == nullptr) {
        *error = directory + ": " + std::strerror(errno);
        return false;
    }
    std::string old;
    while (dirent* entry = readdir(dir)) {
        if (IsRecordedFrame(entry->d_name)) {
            old = entry->d_name;
            break;
        }
    }
    closedir(dir);
    if (!old.empty()) {
        *error =
            directory + ": holds a recording already (" + old + "); record into an empty directory";
        return false;
    }
    directory_ = directory;
    return true;
}

void FrameRecorder::Record(int64_t delivery, const std::vector<uint8_t>& block) {
    if (!error_.empty()) return;
    const std::string path = directory_ + "/" + FileName(delivery);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error_ = path + ": " + std::strerror(errno);
        return;
    }
    bool written = std::fwrite(block.data(), 1, block.size(), file) == block.size();
    // Saved before fclose, which may change errno; a failed close supplies the reason only when
    // the write itself succeeded.
    int writeErrno = errno;
    if (std::fclose(file) != 0 && written) {
        written = false;
        writeErrno = errno;
    }
    if (!written) {
        error_ = path + ": " + std::strerror(writeErrno);
        std::remove(path.c_str());
        return;
    }
    ++written_;
}

}  // namespace host
