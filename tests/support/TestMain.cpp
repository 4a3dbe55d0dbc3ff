// The main of the tests that share one process: each test on a system of
// its own.
#include <gtest/gtest.h>

#include "tests/support/SystemPerTest.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::GiveEachTestASystem();
    return RUN_ALL_TESTS();
}
