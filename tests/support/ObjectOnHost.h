// A fixture for tests that drive the loaded object in this process. One
// process is one load: ctest runs every test in a process of its own.
#ifndef VEDROLUX_TESTS_SUPPORT_OBJECTONHOST_H
#define VEDROLUX_TESTS_SUPPORT_OBJECTONHOST_H

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/Console.h"
#include "host/Session.h"
#include "host/sources/MemoryFrameSource.h"

namespace testsupport {

class ObjectOnHost : public ::testing::Test {
  protected:
    // Captures console and log; fails the test if this process has already
    // loaded the object (run the binary through ctest).
    void SetUp() override;
    void TearDown() override;

    // Creates the session on `frames_` and boots it (start-up, init, connect).
    void Boot();

    std::string TakeConsole() { return host::Console::Instance().TakeConsole(); }
    std::string TakeLog() { return host::Console::Instance().TakeLog(); }

    host::MemoryFrameSource frames_;
    std::unique_ptr<host::Session> session_;
};

// A scratch directory, removed with everything in it when the object goes.
class ScratchDir {
  public:
    ScratchDir();
    ~ScratchDir();
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

// The bytes of a file; empty when it cannot be read.
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);

}  // namespace testsupport

#endif
