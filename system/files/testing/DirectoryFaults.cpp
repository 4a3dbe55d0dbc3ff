// The test control of directory reads: a reader in readdir's place that
// fails the read asked for, once.
#include "files/testing/DirectoryFaults.h"

#include <cerrno>

#include "files/DirectoryReader.h"

namespace files {

namespace {

// After `entries` more entries, one read fails with `error`.
struct ReadFault {
    int entries = 0;
    int error = 0;
};

ReadFault fault;

dirent* FaultyRead(DIR* dir) {
    if (fault.entries-- > 0) return readdir(dir);
    SetDirectoryReader(nullptr);
    errno = fault.error;
    return nullptr;
}

}  // namespace

void FailDirectoryReadOnce(int entries, int error) {
    fault = ReadFault{entries, error};
    SetDirectoryReader(&FaultyRead);
}

void ClearDirectoryFaults() { SetDirectoryReader(nullptr); }

}  // namespace files
