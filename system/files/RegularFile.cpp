/*
 * Looks at the path by stat before opening it, so a directory or pipe is refused without being
 * opened; the caller closes the stream returned.
 */
#include "files/RegularFile.h"

#include <cerrno>
#include <cstring>

namespace files {

FILE* OpenRegularFile(const std::string& path, struct stat* info, std::string* error) {
    if (stat(path.c_str(), info) != 0) {
        *error = path + ": " + std::strerror(errno);
        return nullptr;
    }
    if (!S_ISREG(info->st_mode)) {
        *error = path + ": not a regular file";
        return nullptr;
    }
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) *error = path + ": " + std::strerror(errno);
    return file;
}

}  // namespace files
