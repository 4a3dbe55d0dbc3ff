// Test controls of the emulated robot's primitives and colour detection
// tables: host-only, never seen by the object. Failing an operation and
// counting the calls, whichever device answers them.
#ifndef VEDROLUX_HOST_TESTING_OPENR_H
#define VEDROLUX_HOST_TESTING_OPENR_H

#include <cstdint>
#include <vector>

#include "host/Primitives.h"
#include "platform/Types.h"

namespace host {

// One call of an OPENR:: operation, as it was made and answered.
struct OpenrCall {
    OpenrOperation operation;
    // The region the call was given (Set, Delete) or made (New); 0 for
    // OpenPrimitive and for a New that failed.
    SharedRegionId region;
    OStatus status;
};

// The next call of `operation` returns `status` (not 0) and does nothing
// else: no primitive opened, no region made, no table installed, no region
// freed. A failing OpenPrimitive writes an id of no primitive into its
// out-argument, as a robot's may. Later calls work as usual.
void FailOnce(OpenrOperation operation, OStatus status);

// Every call so far, in order.
const std::vector<OpenrCall>& OpenrCalls();
// The calls of one operation, and the regions they got, in order.
int CallCount(OpenrOperation operation);
std::vector<SharedRegionId> CallRegions(OpenrOperation operation);

// Forgets the calls and pending failures, and watches the current system's
// calls from now on (host/testing/Openr.cpp, in the test controls).
void ResetOpenrTesting();

}  // namespace host

#endif
