/*
 * Gives a fuzz target one scratch directory per process and a way to put an input there as a file.
 * Failed file steps end in the same abort, so callers get no error code to check.
 */
#include "fuzz/FuzzFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "tests/support/ScratchDir.h"

namespace fuzzing {

namespace {

std::string Base() {
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    if (tmp != nullptr && *tmp != '\0') return tmp;
    struct stat info;
    // Files on a memory file system cost no disk writes per input.
    if (stat("/dev/shm", &info) == 0 && S_ISDIR(info.st_mode) && access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    return "/tmp";
}

}  // namespace

const std::string& ScratchDirectory() {
    // Made at the first use, removed at exit.
    static const testsupport::ScratchDir directory(Base(), "vedrolux-fuzz");
    if (!directory.Made()) Broken("cannot make a scratch directory in " + Base());
    return directory.Path();
}

void WriteInput(const std::string& path, const uint8_t* data, size_t size) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) Broken("cannot create " + path);
    // An empty input skips fwrite, so `data` may be null then, and the file is still created.
    if (size > 0 && std::fwrite(data, 1, size, file) != size) Broken("cannot write " + path);
    // Buffered bytes may reach the disk only here, so a full disk can first show at the close.
    if (std::fclose(file) != 0) Broken("cannot close " + path);
}

void Broken(const std::string& what) {
    std::fprintf(stderr, "fuzz: broken promise: %s\n", what.c_str());
    std::abort();
}

}  // namespace fuzzing
