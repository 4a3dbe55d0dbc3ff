/*
 * Clears the directory faults first, then resets the OPENR call watching.
 */
#include "rig/testing/Reset.h"

#include "files/testing/DirectoryFaults.h"
#include "host/testing/Openr.h"

namespace rig {

void PrepareTestSystem() {
    files::ClearDirectoryFaults();
    host::ResetOpenrTesting();
}

}  // namespace rig
