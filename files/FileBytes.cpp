#include "files/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace files {

// One read into a buffer of the size the file had when it was looked at;
// a buffer used before keeps its room, so a frame of the size of the last
// allocates nothing. The descriptor is the system's own: no stream, no
// stream buffer to allocate.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes, std::string* error) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        *error = path + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        *error = path + ": not a regular file";
        return false;
    }
    // Non-blocking: should the path have become a pipe since, opening waits for no writer.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        *error = path + ": " + std::strerror(errno);
        return false;
    }
    bytes->resize(static_cast<size_t>(info.st_size));
    size_t got = 0;
    bool failed = false;
    for (;;) {
        // A file that grew since it was looked at is read to its end, a
        // chunk at a time past the size it had: the buffer grows by what
        // there is, and a file of its size costs no zeroed room for a read
        // that finds its end.
        uint8_t chunk[4096];
        const bool past = got == bytes->size();
        const ssize_t n = past ? read(fd, chunk, sizeof chunk)
                               : read(fd, bytes->data() + got, bytes->size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failed = n < 0;
            break;
        }
        if (past) bytes->insert(bytes->end(), chunk, chunk + n);
        got += static_cast<size_t>(n);
    }
    close(fd);
    bytes->resize(got);
    if (failed) {
        *error = path + ": read error";
        return false;
    }
    return true;
}

}  // namespace files
