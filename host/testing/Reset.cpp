/*
 * Resets the console, points the medium at its default directory, and clears recorded calls and
 * pending faults.
 */
#include "host/testing/Reset.h"

#include "files/testing/DirectoryFaults.h"
#include "host/Console.h"
#include "host/Medium.h"
#include "host/testing/Openr.h"

namespace host {

void ResetHost() {
    Console::Instance().Reset();
    SetMediumDirectory(DEFAULT_MEDIUM_DIRECTORY);
    ResetOpenrTesting();
    ClearDirectoryFaults();
}

}  // namespace host
