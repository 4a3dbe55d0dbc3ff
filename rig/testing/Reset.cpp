#include "rig/testing/Reset.h"

#include "files/testing/DirectoryFaults.h"
#include "host/HostState.h"

namespace rig {

namespace {

// files/ is below the system's state: its test fault is forgotten here.
const host::HostStateReset RESET(files::ClearDirectoryFaults);

}  // namespace

void ResetHost() { host::ResetHostState(); }

}  // namespace rig
