// A tmpfs of a size of its own mounted for one test (as root), so that a
// test can fill a file system: unmounted when the test ends. A full one
// stands for a medium with no room left: the medium follows no link, so a
// link to /dev/full cannot.
#ifndef VEDROLUX_TESTS_SUPPORT_TMPFS_H
#define VEDROLUX_TESTS_SUPPORT_TMPFS_H

#include <string>

namespace testsupport {

class Tmpfs {
  public:
    // Makes `path` if it is missing and mounts a tmpfs of `size` ("300k")
    // on it; Mounted() is false when it cannot (not root, no tmpfs).
    Tmpfs(const std::string& path, const std::string& size);
    ~Tmpfs();
    Tmpfs(const Tmpfs&) = delete;
    Tmpfs& operator=(const Tmpfs&) = delete;
    bool Mounted() const { return mounted_; }
    // Fills it to the last page with a file "filler" at its top; true when
    // it is full. Directories can still be made in it, and empty files.
    bool Fill();

  private:
    std::string path_;
    bool mounted_ = false;
};

}  // namespace testsupport

#endif
