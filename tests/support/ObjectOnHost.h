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
#include "rig/Session.h"
#include "sources/MemoryFrameSource.h"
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

// The identifier the system gives vedrolux in these tests, in place of the
// runner's 0x00000100: every byte non-zero and each one different, so that a
// sender compared with a byte left out, or read in the other byte order, is
// not taken for the object itself.
const ObjectId OBJECT_ID_UNDER_TEST = 0x1A2B3C4D;
// The system log's prefix of an error line of that object.
std::string LogPrefix(ObjectId oid = OBJECT_ID_UNDER_TEST);

// The observer service of a shipped object, which LoadObjects connects to
// the camera; empty for any other name.
std::string ShippedObserver(const std::string& object);
// The image of an object this build made, as the tests load it.
rig::ObjectToLoad BuiltObject(const std::string& name);
// Loads the objects in order, the first with OBJECT_ID_UNDER_TEST and each
// next one 0x01010101 further; a refusal fails the test. Unless the test set
// a connection table, each object's observer is connected to the camera.
void LoadObjects(const std::vector<std::string>& names);

// vedrolux loaded on a prepared medium in a scratch directory of the test's
// own; the test makes its session.
class VedroluxOnMedium : public HostTest {
  protected:
    void SetUp() override;

    ScratchDir dir_;
};

class ObjectOnHost : public HostTest {
  protected:
    // Loads vedrolux, creates the session on `frames_` and boots it
    // (start-up, init, connect); fails the test if this process has loaded
    // the object already.
    void Boot();

    sources::MemoryFrameSource frames_;
    std::unique_ptr<rig::Session> session_;
};

// The bytes of a file; empty when it cannot be read.
std::string ReadFile(const std::string& path);
// Writes the bytes as the whole file; a failure fails the test.
void WriteFile(const std::string& path, const std::string& bytes);
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
bool FileExists(const std::string& path);
// The descriptors this process has open, by /proc/self/fd: what a test
// compares before and after, to see that none is left open.
size_t OpenDescriptors();

}  // namespace testsupport

#endif
