/*
 * Saves delivered frames as numbered files in one directory. Open must succeed before Record is
 * called, since it sets the directory the paths are built from. A failed write stays in error_ and
 * stops further writing.
 */
#include "follow/RunRecording.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "files/Directory.h"
#include "files/WholeFile.h"

namespace follow {

namespace {

bool IsRecordedFrame(const char* name) {
    const size_t length = std::strlen(name);
    // Prefix and suffix take 10 characters, so a longer name has at least one between them. That
    // part need not be digits.
    return std::strncmp(name, "frame-", 6) == 0 && length > 10 &&
           std::strcmp(name + length - 4, ".fbk") == 0;
}

}  // namespace

std::string RunRecording::FileName(int64_t delivery) {
    char name[32];
    // Shorter numbers are padded with zeros and longer ones are not cut: 1000000 would take seven
    // digits and sort before 999999.
    std::snprintf(name, sizeof name, "frame-%06lld.fbk", static_cast<long long>(delivery));
    return name;
}

bool RunRecording::Open(const std::string& directory, std::string* error) {
    std::vector<std::string> names;
    if (!files::MakeDirectory(directory, error) || !files::ListDirectory(directory, &names, error)) return false;
    std::string old;
    // One old frame is enough to refuse the directory; its name goes into the message.
    for (const std::string& name : names) {
        if (IsRecordedFrame(name.c_str())) {
            old = name;
            break;
        }
    }
    if (!old.empty()) {
        *error =
            directory + ": holds a recording already (" + old + "); record into an empty directory";
        return false;
    }
    // Set only on success, so a refused directory is never recorded into.
    directory_ = directory;
    return true;
}

void RunRecording::Record(int64_t delivery, const uint8_t* block, size_t size) {
    if (!error_.empty()) return;
    const std::string path = directory_ + "/" + FileName(delivery);
    if (!files::WriteWholeFile(path, block, size, &error_)) return;
    // Counts only the frames written in full, so it can be lower than the last delivery number.
    ++written_;
}

}  // namespace follow
