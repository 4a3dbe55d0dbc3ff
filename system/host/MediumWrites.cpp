#include "host/MediumWrites.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "host/Medium.h"

namespace host {

const size_t MEDIUM_WRITES_NOTED = 16;

namespace {

// PATH_MAX bytes: no longer path can be opened.
const size_t PATH_BYTES = 4096;

// Fixed storage, so that a handler reads it without allocating; a slot's
// path is whole before it is marked used and unmarked before it changes.
// Of the process, not of a system: a signal handler reaches nothing but
// storage of its own process, never a system that may be half made or gone.
struct NotedFile {
    FILE* stream;
    char path[PATH_BYTES];
};
NotedFile noted[MEDIUM_WRITES_NOTED];
volatile sig_atomic_t used[MEDIUM_WRITES_NOTED];

// Only a file opened to be written anew: one opened to append or update
// held bytes before, and removing it would lose them.
bool WritesAnew(const char* mode) { return mode[0] == 'w'; }

// Whether a path below the mount point stays below it: no ".." step.
bool StaysBelow(const char* below) {
    for (const char* step = below; *step != '\0';) {
        const char* end = std::strchr(step, '/');
        const size_t length = end == nullptr ? std::strlen(step) : static_cast<size_t>(end - step);
        if (length == 2 && step[0] == '.' && step[1] == '.') return false;
        if (end == nullptr) break;
        step = end + 1;
    }
    return true;
}

}  // namespace

void NoteMediumStreamOpened(FILE* stream, const char* path, const char* hostPath,
                            const char* mode) {
    if (stream == nullptr || mode == nullptr || !WritesAnew(mode)) return;
    if (!OnMedium(path) || !StaysBelow(path + std::strlen(MEDIUM_MOUNT))) return;
    struct stat info;
    if (fstat(fileno(stream), &info) != 0 || !S_ISREG(info.st_mode)) return;
    const size_t length = std::strlen(hostPath);
    if (length >= PATH_BYTES) return;
    for (size_t i = 0; i < MEDIUM_WRITES_NOTED; ++i) {
        if (used[i]) continue;
        noted[i].stream = stream;
        std::memcpy(noted[i].path, hostPath, length + 1);
        used[i] = 1;
        return;
    }
}

void ForgetMediumStream(FILE* stream) {
    for (size_t i = 0; i < MEDIUM_WRITES_NOTED; ++i)
        if (used[i] && noted[i].stream == stream) used[i] = 0;
}

size_t MediumFilesBeingWritten() {
    size_t count = 0;
    for (size_t i = 0; i < MEDIUM_WRITES_NOTED; ++i) count += used[i] ? 1 : 0;
    return count;
}

void RemoveMediumFilesBeingWritten() {
    for (size_t i = 0; i < MEDIUM_WRITES_NOTED; ++i)
        if (used[i]) unlink(noted[i].path);
}

}  // namespace host
