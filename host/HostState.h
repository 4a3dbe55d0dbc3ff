// The one root of the emulated system's state: each module that holds state
// a test or a run makes new (the console, the clock, the medium, the
// service manager's table, the image sensor...) registers its own reset
// here, and one call makes it all new, as a process starts it.
#ifndef VEDROLUX_HOST_HOSTSTATE_H
#define VEDROLUX_HOST_HOSTSTATE_H

namespace host {

// A module's reset, registered as the program starts: one of these at
// namespace scope in the file whose state it resets.
class HostStateReset {
  public:
    explicit HostStateReset(void (*reset)());
};

// Calls every registered reset. The loads of objects are not undone (tests
// that load one run a process each).
void ResetHostState();

}  // namespace host

#endif
