#include "rig/testing/Reset.h"

#include "files/testing/DirectoryFaults.h"
#include "host/HostState.h"

namespace host {

namespace {

// files/ is below the system's state: its test fault is forgotten here.
const HostStateReset RESET(files::ClearDirectoryFaults);

}  // namespace

void ResetHost() { ResetHostState(); }

}  // namespace host
