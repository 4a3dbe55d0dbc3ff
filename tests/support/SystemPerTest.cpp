/*
 * Hooks a listener into GoogleTest that builds a new host::System before each test and destroys it
 * afterwards, so no test inherits another's state.
 */
#include "tests/support/SystemPerTest.h"

#include <gtest/gtest.h>

#include <memory>

#include "host/System.h"
#include "rig/testing/Reset.h"

namespace testsupport {

namespace {

class SystemPerTest : public ::testing::EmptyTestEventListener {
  public:
    void OnTestStart(const ::testing::TestInfo&) override {
        system_.reset(new host::System);
        rig::PrepareTestSystem();
    }
    void OnTestEnd(const ::testing::TestInfo&) override { system_.reset(); }

  private:
    std::unique_ptr<host::System> system_;
};

}  // namespace

// The listener list owns what is appended, so nothing here deletes it.
void GiveEachTestASystem() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new SystemPerTest);
}

}  // namespace testsupport
