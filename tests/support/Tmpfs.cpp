/*
 * Mounts a tmpfs on a directory and, only if that worked, detaches it in the destructor, even
 * while files on it are open.
 */
#include "tests/support/Tmpfs.h"

#include <sys/mount.h>

#include <cstdlib>

namespace testsupport {

Tmpfs::Tmpfs(const std::string& path, const std::string& size) : path_(path) {
    mounted_ = std::system(("mkdir -p '" + path + "'").c_str()) == 0 &&
               mount("tmpfs", path.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
}

Tmpfs::~Tmpfs() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
}

}  // namespace testsupport
