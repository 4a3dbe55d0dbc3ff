#include "files/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace files {

namespace {

// The file's descriptor and its size as looked at, or -1 with "PATH: reason".
// The descriptor is the system's own: no stream, no stream buffer to allocate.
int OpenRegular(const std::string& path, size_t* size, std::string* error) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        *error = path + ": " + std::strerror(errno);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        *error = path + ": not a regular file";
        return -1;
    }
    // Non-blocking: should the path have become a pipe since, opening waits for no writer.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        *error = path + ": " + std::strerror(errno);
        return -1;
    }
    *size = static_cast<size_t>(info.st_size);
    return fd;
}

// The same descriptor and size, the file opened first and looked at through
// its descriptor: one walk of the path instead of two, for a file read again
// and again. The reasons are the ones OpenRegular gives: a path that cannot
// be opened is looked at by name for them. What is not a regular file is
// opened before it is refused, without waiting and without becoming the
// process's terminal; a run's inputs were looked at by name before it began
// (sources::CheckBlockFile).
int OpenRegularOnce(const std::string& path, size_t* size, std::string* error) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int openError = errno;
        struct stat info;
        if (stat(path.c_str(), &info) != 0) {
            *error = path + ": " + std::strerror(errno);
        } else if (!S_ISREG(info.st_mode)) {
            *error = path + ": not a regular file";
        } else {
            *error = path + ": " + std::strerror(openError);
        }
        return -1;
    }
    struct stat info;
    const bool looked = fstat(fd, &info) == 0;
    if (!looked || !S_ISREG(info.st_mode)) {
        *error = path + ": " + (looked ? "not a regular file" : std::strerror(errno));
        close(fd);
        return -1;
    }
    *size = static_cast<size_t>(info.st_size);
    return fd;
}

// One read, again when a signal interrupted it.
ssize_t ReadSome(int fd, uint8_t* at, size_t size) {
    for (;;) {
        const ssize_t n = read(fd, at, size);
        if (n >= 0 || errno != EINTR) return n;
    }
}

}  // namespace

std::string LargerThan(const std::string& path, const FileBound& bound) {
    return path + ": larger than " + bound.what + " (" + std::to_string(bound.most) + " bytes)";
}

// One read into a buffer of the size the file had when it was looked at;
// a buffer used before keeps its room, so a frame of the size of the last
// allocates nothing.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes, std::string* error,
                   const FileBound& bound) {
    size_t size = 0;
    const int fd = OpenRegular(path, &size, error);
    if (fd < 0) return false;
    if (size > bound.most) {
        close(fd);
        *error = LargerThan(path, bound);
        return false;
    }
    bytes->resize(size);
    size_t got = 0;
    bool failed = false;
    for (;;) {
        // A file that grew since it was looked at is read to its end, a
        // chunk at a time past the size it had: the buffer grows by what
        // there is, and a file of its size costs no zeroed room for a read
        // that finds its end.
        uint8_t chunk[4096];
        const bool past = got == bytes->size();
        const ssize_t n = past ? ReadSome(fd, chunk, sizeof chunk)
                               : ReadSome(fd, bytes->data() + got, bytes->size() - got);
        if (n <= 0) {
            failed = n < 0;
            break;
        }
        if (past) bytes->insert(bytes->end(), chunk, chunk + n);
        got += static_cast<size_t>(n);
        if (got > bound.most) break;
    }
    close(fd);
    bytes->resize(got);
    if (failed) {
        *error = path + ": read error";
        return false;
    }
    if (got > bound.most) {
        *error = LargerThan(path, bound);
        return false;
    }
    return true;
}

bool ReadFileInto(const std::string& path, const std::function<uint8_t*(size_t)>& room,
                  bool* placed, std::vector<uint8_t>* bytes, std::string* error,
                  const FileBound& bound) {
    *placed = false;
    size_t size = 0;
    const int fd = OpenRegularOnce(path, &size, error);
    if (fd < 0) return false;
    if (size > bound.most) {
        close(fd);
        *error = LargerThan(path, bound);
        return false;
    }
    uint8_t* const at = size > 0 ? room(size) : nullptr;
    if (at != nullptr) {
        size_t got = 0;
        ssize_t n = 1;
        while (got < size && (n = ReadSome(fd, at + got, size - got)) > 0)
            got += static_cast<size_t>(n);
        // Its end where its size said: nothing more to read.
        uint8_t more;
        if (n > 0) n = ReadSome(fd, &more, 1);
        if (n < 0) {
            close(fd);
            *error = path + ": read error";
            return false;
        }
        if (got == size && n == 0) {
            close(fd);
            *placed = true;
            return true;
        }
    }
    // The file changed while it was read, or there is no room for it: read anew.
    close(fd);
    return ReadFileBytes(path, bytes, error, bound);
}

}  // namespace files
