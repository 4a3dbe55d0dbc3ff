// Each test of a binary runs on a system of its own: made as the test
// starts (with the test controls in it), let go as it ends.
#ifndef VEDROLUX_TESTS_SUPPORT_SYSTEMPERTEST_H
#define VEDROLUX_TESTS_SUPPORT_SYSTEMPERTEST_H

namespace testsupport {

// Called by a test binary's main before its tests run.
void GiveEachTestASystem();

}  // namespace testsupport

#endif
