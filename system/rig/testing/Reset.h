// Test control of the host as a whole: a system made for a test given what
// the test controls add to it. The load of an object is the one thing a new
// system cannot undo (an image loaded again in one process keeps its own
// statics: tests that load one run a process each).
#ifndef VEDROLUX_RIG_TESTING_RESET_H
#define VEDROLUX_RIG_TESTING_RESET_H

namespace rig {

// Into the current system: the OPENR:: calls watched (none counted, no
// failure pending); no directory fault pending. Devices are the test's own
// to add (a machine adds the camera and its sensor).
void PrepareTestSystem();

}  // namespace rig

#endif
