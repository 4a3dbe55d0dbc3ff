/*
 * Opens host files for reading and writes them whole through C stdio, turning the errno of a
 * failed call into the caller's message.
 */
#include "files/RegularFile.h"

#include <cerrno>
#include <cstring>

namespace host {

FILE* OpenRegularFile(const std::string& path, struct stat* info, std::string* error) {
    if (stat(path.c_str(), info) != 0) {
        *error = path + ": " + std::strerror(errno);
        return nullptr;
    }
    // Tested before fopen, because opening a pipe for reading would wait for a writer.
    if (!S_ISREG(info->st_mode)) {
        *error = path + ": not a regular file";
        return nullptr;
    }
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) *error = path + ": " + std::strerror(errno);
    return file;
}

bool WriteWholeFile(const std::string& path, const uint8_t* bytes, size_t size,
                    std::string* error) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        *error = path + ": " + std::strerror(errno);
        return false;
    }
    bool written = std::fwrite(bytes, 1, size, file) == size;
    // Kept before fclose can change errno, so the first failure is the one reported.
    int writeErrno = errno;
    // Buffered bytes may fail to reach the file only here.
    if (std::fclose(file) != 0 && written) {
        written = false;
        writeErrno = errno;
    }
    if (!written) {
        *error = path + ": " + std::strerror(writeErrno);
        std::remove(path.c_str());
        return false;
    }
    return true;
}

}  // namespace host
