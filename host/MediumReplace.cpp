#include "host/MediumReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <climits>
#include <cstdio>
#include <cstring>

namespace host {

namespace {

// The file systems that write a truncated file's new bytes out on close.
// Compared as 32 bits: f_type is an int on a 32-bit host, where btrfs's
// number is negative.
const uint32_t EXT4_MAGIC = 0xEF53;  // ext2, ext3 and ext4 alike
const uint32_t XFS_MAGIC = 0x58465342;
const uint32_t BTRFS_MAGIC = 0x9123683E;

// Whether `mode` writes a file from its start and nothing else: the modes
// whose open truncates, without glibc's own letters ('x', 'e', 'm', 'c'),
// which a new file made here would not honour.
bool PlainWritingMode(const char* mode, bool* update) {
    static const char* const MODES[] = {"w", "wb", "w+", "wb+", "w+b"};
    for (const char* plain : MODES) {
        if (std::strcmp(mode, plain) != 0) continue;
        *update = std::strchr(mode, '+') != nullptr;
        return true;
    }
    return false;
}

// The name the new file has until it takes the old one's place, ".NAME.new"
// beside it, so that the rename stays in one directory of one file system.
// False when it is longer than a name may be.
bool NewFileName(const char* name, char (&out)[NAME_MAX + 1]) {
    const int length = std::snprintf(out, sizeof out, ".%s.new", name);
    return length > 0 && static_cast<size_t>(length) < sizeof out;
}

}  // namespace

bool FlushesRewrittenFiles(const char* directory, bool* flushes) {
    struct statfs fs;
    if (statfs(directory, &fs) != 0) return false;
    const uint32_t type = static_cast<uint32_t>(fs.f_type);
    *flushes = type == EXT4_MAGIC || type == XFS_MAGIC || type == BTRFS_MAGIC;
    return true;
}

FILE* OpenReplacing(int directory, const char* name, const char* mode, bool* replaced) {
    *replaced = false;
    bool update = false;
    if (name == nullptr || mode == nullptr || !PlainWritingMode(mode, &update)) return nullptr;
    struct stat old;
    if (fstatat(directory, name, &old, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(old.st_mode) ||
        old.st_nlink != 1 || old.st_uid != geteuid() ||
        faccessat(directory, name, W_OK, 0) != 0)
        return nullptr;
    char newName[NAME_MAX + 1];
    if (!NewFileName(name, newName)) return nullptr;

    const mode_t permissions = old.st_mode & 07777;
    const int fd = openat(directory, newName,
                          (update ? O_RDWR : O_WRONLY) | O_CREAT | O_EXCL | O_NOFOLLOW |
                              O_LARGEFILE,
                          permissions);
    if (fd < 0) return nullptr;
    // open's permissions pass through the umask; the old file's own are kept.
    if (fchmod(fd, permissions) != 0 || renameat(directory, newName, directory, name) != 0) {
        const int error = errno;
        close(fd);
        unlinkat(directory, newName, 0);
        errno = error;
        return nullptr;
    }
    *replaced = true;
    FILE* stream = fdopen(fd, mode);
    if (stream == nullptr) {
        const int error = errno;
        close(fd);
        errno = error;
    }
    return stream;
}

}  // namespace host
