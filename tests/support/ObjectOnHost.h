// Fixtures for tests in this process: HostTest for the host's parts and the
// object's code called directly, ObjectOnHost for tests that load the
// object. One process is one load: tests that boot the object are built
// into vedrolux_object_tests, which runs each in a process of its own.
#ifndef VEDROLUX_TESTS_SUPPORT_OBJECTONHOST_H
#define VEDROLUX_TESTS_SUPPORT_OBJECTONHOST_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/Console.h"
#include "host/Session.h"
#include "host/sources/MemoryFrameSource.h"
#include "tests/support/ScratchDir.h"

namespace testsupport {

// Starts from the host as a process starts it, captures console and log
// without echo, and puts the host back after the test.
class HostTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    std::string TakeConsole() { return host::Console::Instance().TakeConsole(); }
    std::string TakeLog() { return host::Console::Instance().TakeLog(); }
};

class ObjectOnHost : public HostTest {
  protected:
    // Creates the session on `frames_` and boots it (start-up, init,
    // connect); fails the test if this process has loaded the object
    // already.
    void Boot();

    host::MemoryFrameSource frames_;
    std::unique_ptr<host::Session> session_;
};

// The bytes of a file; empty when it cannot be read.
std::string ReadFile(const std::string& path);
// Writes the bytes as the whole file; a failure fails the test.
void WriteFile(const std::string& path, const std::string& bytes);
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
bool FileExists(const std::string& path);

}  // namespace testsupport

#endif
