/*
 * Keeps one host directory for the whole process and rewrites paths under the mount point into it.
 * The link-time wrappers for fopen, fopen64 and remove pass their path through MediumPath on each
 * call, so a new directory affects later calls, not streams already open.
 */
#include "host/Medium.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/Directory.h"

namespace host {

const char* const MEDIUM_MOUNT = "/MS/";
const char* const MEDIUM_DATA_DIR = "/MS/OPEN-R/MW/DATA/P/";
const char* const DEFAULT_MEDIUM_DIRECTORY = "./MS";

namespace {

std::string& Directory() {
    static std::string directory = DEFAULT_MEDIUM_DIRECTORY;
    return directory;
}

}  // namespace

void SetMediumDirectory(const std::string& directory) { Directory() = directory; }

const std::string& MediumDirectory() { return Directory(); }

std::string MediumPath(const char* path) {
    size_t mount = std::strlen(MEDIUM_MOUNT);
    // The compare covers the final slash, so "/MS" alone is not mapped; null becomes an empty
    // string. With "./MS" set, "/MS/A.BMP" gives "./MS/A.BMP".
    if (path == nullptr || std::strncmp(path, MEDIUM_MOUNT, mount) != 0) return path ? path : "";
    return Directory() + "/" + (path + mount);
}

bool PrepareMedium(std::string* error) {
    std::string path = Directory();
    if (!MakeDirectory(path, error)) return false;
    // Parents are made before children; a failure stops here and leaves the levels already made.
    for (const char* part : {"OPEN-R", "MW", "DATA", "P"}) {
        path += "/";
        path += part;
        if (!MakeDirectory(path, error)) return false;
    }
    return true;
}

}  // namespace host

extern "C" {

FILE* __real_fopen(const char* path, const char* mode);
FILE* __real_fopen64(const char* path, const char* mode);
int __real_remove(const char* path);

FILE* __wrap_fopen(const char* path, const char* mode) {
    return __real_fopen(host::MediumPath(path).c_str(), mode);
}

FILE* __wrap_fopen64(const char* path, const char* mode) {
    return __real_fopen64(host::MediumPath(path).c_str(), mode);
}

int __wrap_remove(const char* path) { return __real_remove(host::MediumPath(path).c_str()); }
}
