#include "imagefile/WriterFile.h"

#include <cstring>

#include "platform/Console.h"

namespace {

// The medium holds only the object's own regular files. A path elsewhere may
// name a device (/dev/full), which a failed write must not take away.
const char* const MEDIUM_MOUNT = "/MS/";

}  // namespace

FILE* OpenWriterFile(const char* path) {
    FILE* file = std::fopen(path, "w");
    if (file == NULL) SysLog(1, "can't open %s", path);
    return file;
}

bool CloseWriterFile(FILE* file, const char* path) {
    bool failed = std::ferror(file) != 0;
    // Buffered bytes reach the medium only now: the close can fail too.
    if (std::fclose(file) != 0) failed = true;
    if (!failed) return true;
    if (std::strncmp(path, MEDIUM_MOUNT, std::strlen(MEDIUM_MOUNT)) == 0) std::remove(path);
    SysLog(1, "can't write %s", path);
    return false;
}
