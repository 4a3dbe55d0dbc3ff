/*
 * Decides whether the run's outputs could be made by asking the file system about each path. A
 * target that exists is judged itself; one that is missing is judged by its parent directory,
 * through CheckHome; any other error refuses it at once. The answers describe the moment of
 * asking, so later writes still need their own error handling.
 */
#include "tools/runner/OutputChecks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/Medium.h"

namespace runner {

namespace {

// Trailing slashes are skipped first: "out/log/" gives "out", not "out/log". A bare "log" gives
// "." and "/log" gives "/".
std::string ParentOf(const std::string& path) {
    size_t end = path.size();
    while (end > 1 && path[end - 1] == '/') --end;
    const size_t slash = path.find_last_of('/', end - 1);
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool Fail(const std::string& path, const char* reason, std::string* error) {
    *error = path + ": " + reason;
    return false;
}

// The directory that would hold a new entry: it exists, is a directory and
// takes new entries.
bool CheckHome(const std::string& path, std::string* error) {
    const std::string parent = ParentOf(path);
    struct stat info;
    if (stat(parent.c_str(), &info) != 0) return Fail(path, std::strerror(errno), error);
    if (!S_ISDIR(info.st_mode)) return Fail(path, std::strerror(ENOTDIR), error);
    // Adding an entry to a directory takes search permission as well as write permission.
    if (access(parent.c_str(), W_OK | X_OK) != 0) return Fail(path, std::strerror(errno), error);
    return true;
}

}  // namespace

bool CheckFileTarget(const std::string& path, OutputKind kind, std::string* error) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        // ENOENT also covers a missing parent; CheckHome then fails on that parent.
        if (errno != ENOENT) return Fail(path, std::strerror(errno), error);
        return CheckHome(path, error);
    }
    if (S_ISDIR(info.st_mode)) return Fail(path, std::strerror(EISDIR), error);
    if (kind == OUTPUT_REPLACED_WHOLE && !S_ISREG(info.st_mode))
        return Fail(path, "not a regular file, which is all it may replace", error);
    // Opened for writing without being emptied: the old bytes stay.
    const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);
    // With O_NONBLOCK a FIFO that has no reader fails here instead of making the check wait for
    // one.
    if (fd < 0) return Fail(path, std::strerror(errno), error);
    close(fd);
    return true;
}

bool CheckDirectoryTarget(const std::string& path, std::string* error) {
    struct stat info;
    if (stat(path.c_str(), &info) == 0) {
        if (!S_ISDIR(info.st_mode)) return Fail(path, "not a directory", error);
        return true;
    }
    if (errno != ENOENT) return Fail(path, std::strerror(errno), error);
    return CheckHome(path, error);
}

bool CheckMediumTarget(const std::string& medium, std::string* error) {
    // The data directory's path below the mount point, "OPEN-R/MW/DATA/P/".
    const std::string below =
        std::string(host::MEDIUM_DATA_DIR).substr(std::strlen(host::MEDIUM_MOUNT));
    std::string path = medium;
    size_t from = 0;
    // Checks the medium itself, then OPEN-R, OPEN-R/MW and so on, one part a round. The trailing
    // slash of `below` closes the last part, so finding no further slash means every directory
    // exists.
    for (;;) {
        struct stat info;
        if (stat(path.c_str(), &info) != 0) {
            if (errno != ENOENT) return Fail(path, std::strerror(errno), error);
            // Made from here on, in a directory that exists.
            return CheckHome(path, error);
        }
        if (!S_ISDIR(info.st_mode)) return Fail(path, "not a directory", error);
        const size_t slash = below.find('/', from);
        if (slash == std::string::npos) return true;
        path += "/" + below.substr(from, slash - from);
        from = slash + 1;
    }
}

}  // namespace runner
