#include "host/MediumOpen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(SYS_openat2) && __has_include(<linux/openat2.h>)
#include <linux/openat2.h>
#define VEDROLUX_HAVE_OPENAT2 1
#endif

#include "host/Medium.h"
#include "host/System.h"

namespace host {

namespace {

bool& Walks() { return Current().Medium().walks; }

// Closes a descriptor, keeping errno as it was.
void CloseKeepingErrno(int fd) {
    const int error = errno;
    close(fd);
    errno = error;
}

// The names of `path` but the empty ones and ".".
std::vector<std::string> NamesOf(const char* path) {
    std::vector<std::string> names;
    for (const char* from = path;;) {
        const char* slash = std::strchr(from, '/');
        const size_t length = slash == nullptr ? std::strlen(from) : size_t(slash - from);
        const std::string name(from, length);
        if (!name.empty() && name != ".") names.push_back(name);
        if (slash == nullptr) return names;
        from = slash + 1;
    }
}

// A name opened with O_NOFOLLOW that failed for being a link says ELOOP,
// whatever O_DIRECTORY or O_PATH made of it.
void SayLinkAsLoop(int directory, const std::string& name) {
    const int error = errno;
    struct stat info;
    errno =
        fstatat(directory, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode)
            ? ELOOP
            : error;
}

// The path one name at a time: each directory opened with O_NOFOLLOW from
// the one before, ".." going back to the one before that and never above
// `directory`.
int Walk(int directory, const char* below, int flags, mode_t mode) {
    const std::vector<std::string> names = NamesOf(below);
    // The directories opened so far, the last one the walk's place.
    std::vector<int> opened;
    const auto here = [&] { return opened.empty() ? directory : opened.back(); };
    const auto closeAll = [&] {
        for (int fd : opened) CloseKeepingErrno(fd);
    };
    for (size_t i = 0; i + 1 < names.size(); ++i) {
        if (names[i] == "..") {
            if (opened.empty()) {
                errno = EXDEV;
                return -1;
            }
            close(opened.back());
            opened.pop_back();
            continue;
        }
        const int fd =
            openat(here(), names[i].c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            SayLinkAsLoop(here(), names[i]);
            closeAll();
            return -1;
        }
        opened.push_back(fd);
    }
    std::string last = names.empty() ? "." : names.back();
    if (last == "..") {
        if (opened.empty()) {
            errno = EXDEV;
            return -1;
        }
        close(opened.back());
        opened.pop_back();
        last = ".";
    }
    const int fd = openat(here(), last.c_str(), flags | O_NOFOLLOW, mode);
    if (fd < 0) SayLinkAsLoop(here(), last);
    closeAll();
    return fd;
}

// The medium directory, followed as given.
int OpenMediumDirectory() {
    return open(MediumDirectory().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// fopen's mode as open's flags, and the mode fdopen is given: its first
// letter and '+'. False for a mode fopen refuses.
bool FlagsOfMode(const char* mode, int* flags, char (&plain)[3]) {
    int access = 0;
    switch (mode[0]) {
        case 'r':
            access = O_RDONLY;
            *flags = 0;
            break;
        case 'w':
            access = O_WRONLY;
            *flags = O_CREAT | O_TRUNC;
            break;
        case 'a':
            access = O_WRONLY;
            *flags = O_CREAT | O_APPEND;
            break;
        default:
            return false;
    }
    bool update = false;
    // glibc reads at most six letters after the first, up to a ','.
    for (int i = 1; i < 7 && mode[i] != '\0' && mode[i] != ','; ++i) {
        if (mode[i] == '+') update = true;
        if (mode[i] == 'x') *flags |= O_EXCL;
        if (mode[i] == 'e') *flags |= O_CLOEXEC;
    }
    *flags |= (update ? O_RDWR : access) | O_LARGEFILE;
    plain[0] = mode[0];
    plain[1] = update ? '+' : '\0';
    plain[2] = '\0';
    return true;
}

// A file written over from its start is a new file in the old one's place:
// truncated in place on ext4, XFS or btrfs, a file rewritten makes the file
// system write its new bytes out as it is closed (it guards a file rewritten
// that way against a crash), so the close would wait on the disk and on
// everyone else writing to it. So the old file `name` in `parent` is
// unlinked before the open makes the new one, where it is the medium's own:
// a regular file with one name, this process's user's and writable by it
// (its owner's bits say so; root writes any). Its permissions in
// *permissions, for the new file. A second name, a link, another user's
// file or one not writable is left to the open, as fopen would meet it.
void UnlinkOwnFile(int parent, const std::string& name, mode_t* permissions) {
    struct stat old;
    const uid_t user = geteuid();
    if (fstatat(parent, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(old.st_mode) ||
        old.st_nlink != 1 || old.st_uid != user || (user != 0 && (old.st_mode & S_IWUSR) == 0))
        return;
    if (unlinkat(parent, name.c_str(), 0) == 0) *permissions = old.st_mode & 07777;
}

}  // namespace

int OpenBeneath(int directory, const char* below, int flags, mode_t mode) {
    while (*below == '/') ++below;
#if VEDROLUX_HAVE_OPENAT2
    if (!Walks()) {
        struct open_how how;
        std::memset(&how, 0, sizeof how);
        how.flags = static_cast<uint64_t>(flags);
        how.mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? mode : 0;
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS;
        const long fd =
            syscall(SYS_openat2, directory, *below == '\0' ? "." : below, &how, sizeof how);
        if (fd >= 0 || errno != ENOSYS) return static_cast<int>(fd);
        Walks() = true;
    }
#endif
    return Walk(directory, below, flags, mode);
}

int OpenParentBeneath(int directory, const char* below, std::string* name) {
    const char* end = below + std::strlen(below);
    const char* slash = std::strrchr(below, '/');
    const char* base = slash == nullptr ? below : slash + 1;
    name->assign(base, end);
    if (name->empty() || *name == "." || *name == "..") {
        errno = EISDIR;
        return -1;
    }
    const std::string parent(below, base);
    return OpenBeneath(directory, parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC, 0);
}

FILE* OpenMediumFile(const char* path, const char* mode) {
    int flags = 0;
    char plain[3];
    if (!OnMedium(path) || mode == nullptr || !FlagsOfMode(mode, &flags, plain)) {
        errno = EINVAL;
        return nullptr;
    }
    const int medium = OpenMediumDirectory();
    if (medium < 0) return nullptr;
    std::string name;
    const int parent = OpenParentBeneath(medium, path + std::strlen(MEDIUM_MOUNT), &name);
    CloseKeepingErrno(medium);
    if (parent < 0) return nullptr;
    // Written over from its start (not appended to, updated in place or
    // made only anew): a new file where the old one was, made with its
    // permissions (through the umask, as any new file's).
    mode_t permissions = 0666;
    if ((flags & O_TRUNC) != 0 && (flags & O_EXCL) == 0) UnlinkOwnFile(parent, name, &permissions);
    // The last name is a plain one in a directory reached beneath: only a
    // link there is left to refuse.
    const int fd = openat(parent, name.c_str(), flags | O_NOFOLLOW, permissions);
    if (fd < 0) SayLinkAsLoop(parent, name);
    FILE* stream = fd < 0 ? nullptr : fdopen(fd, plain);
    if (fd >= 0 && stream == nullptr) CloseKeepingErrno(fd);
    CloseKeepingErrno(parent);
    return stream;
}

int RemoveMediumFile(const char* path) {
    if (!OnMedium(path)) {
        errno = EINVAL;
        return -1;
    }
    const int medium = OpenMediumDirectory();
    if (medium < 0) return -1;
    std::string name;
    const int parent = OpenParentBeneath(medium, path + std::strlen(MEDIUM_MOUNT), &name);
    CloseKeepingErrno(medium);
    if (parent < 0) return -1;
    // As remove: a file, else an empty directory.
    int status = unlinkat(parent, name.c_str(), 0);
    if (status != 0 && errno == EISDIR) status = unlinkat(parent, name.c_str(), AT_REMOVEDIR);
    CloseKeepingErrno(parent);
    return status;
}

void SetMediumOpenWalks(bool walk) { Walks() = walk; }

bool MediumOpenWalks() { return Walks(); }

}  // namespace host
