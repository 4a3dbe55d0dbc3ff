/*
 * Writes to a temporary file in the same directory and renames it over the path; a failed write or
 * rename removes the temporary.
 */
#include "files/WholeFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace files {

std::string WholeFileTemporary(const std::string& path) {
    // The process id keeps processes writing the same path apart; writes within one process share
    // the name.
    return path + ".partial-" + std::to_string(getpid());
}

bool WriteWholeFile(const std::string& path, const void* bytes, size_t size, std::string* error) {
    const std::string temporary = WholeFileTemporary(path);
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        *error = path + ": " + std::strerror(errno);
        return false;
    }
    errno = 0;
    const bool wrote = size == 0 || std::fwrite(bytes, 1, size, file) == size;
    int reason = errno;
    // Buffered bytes may be written only here, so a failing fclose counts too, but an earlier
    // reason is kept.
    if (std::fclose(file) != 0 && reason == 0) reason = errno;
    if (!wrote || reason != 0) {
        *error = path + ": " + std::strerror(reason != 0 ? reason : EIO);
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        *error = path + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace files
