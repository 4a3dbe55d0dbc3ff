// Test control of the host as a whole: its state put back as a process
// starts it, for tests that share one process (ResetHostState, with the
// test controls' own state registered too). The load of the object is the
// one thing it cannot undo (tests that load it run a process each).
#ifndef VEDROLUX_RIG_TESTING_RESET_H
#define VEDROLUX_RIG_TESTING_RESET_H

namespace rig {

// Each module's reset: the console (echo on, capture off, nothing kept, no
// listeners) and the log's own words, no outcome listener, the medium's
// directory (the default), the OPENR:: calls and pending failures, the
// image sensor's record copies and colour table (the sensor installed),
// directory faults, the clock (simulated, at 0), the medium model's
// defaults, and the service manager's connection table (none).
void ResetHost();

}  // namespace rig

#endif
