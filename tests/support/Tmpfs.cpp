/*
 * Mounts a tmpfs of limited size, writes to it until a page no longer fits, and detaches it on
 * destruction; mounted_ guards both the filling and the unmounting.
 */
#include "tests/support/Tmpfs.h"

#include <sys/mount.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

namespace testsupport {

Tmpfs::Tmpfs(const std::string& path, const std::string& size) : path_(path) {
    mounted_ = std::system(("mkdir -p '" + path + "'").c_str()) == 0 &&
               mount("tmpfs", path.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
}

bool Tmpfs::Fill() {
    if (!mounted_) return false;
    const std::string filler = path_ + "/filler";
    FILE* file = std::fopen(filler.c_str(), "w");
    if (file == nullptr) return false;
    static const char PAGE[4096] = {};
    while (std::fwrite(PAGE, 1, sizeof PAGE, file) == sizeof PAGE) {
    }
    std::fclose(file);
    // Nothing more goes in: a page more fails.
    file = std::fopen((path_ + "/more").c_str(), "w");
    if (file == nullptr) return false;
    // fwrite may only reach stdio's buffer, so the flush is what makes the file system accept or
    // refuse the page.
    const bool full =
        std::fwrite(PAGE, 1, sizeof PAGE, file) != sizeof PAGE || std::fflush(file) != 0;
    std::fclose(file);
    std::remove((path_ + "/more").c_str());
    return full;
}

Tmpfs::~Tmpfs() {
    // A lazy detach: the mount leaves the tree at once, even with a file in it still open.
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
}

}  // namespace testsupport
