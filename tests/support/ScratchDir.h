// A scratch directory for tests, the benchmarks and the fuzz targets: made
// fresh under a parent, removed with everything in it when the object goes.
#ifndef VEDROLUX_TESTS_SUPPORT_SCRATCHDIR_H
#define VEDROLUX_TESTS_SUPPORT_SCRATCHDIR_H

#include <string>

namespace testsupport {

class ScratchDir {
  public:
    // PARENT/PREFIX-XXXXXX. When it cannot be made, Made() is false and the
    // path is the parent itself, which is never removed.
    explicit ScratchDir(const std::string& parent = "/tmp",
                        const std::string& prefix = "vedrolux-test");
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    bool Made() const { return made_; }
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
    bool made_ = false;
};

}  // namespace testsupport

#endif
