// The runner's run: its options read, the objects loaded, run and followed
// on the current system; the process's exit status.
#ifndef VEDROLUX_TOOLS_RUNNER_RUN_H
#define VEDROLUX_TOOLS_RUNNER_RUN_H

#include "host/System.h"

namespace runner {

int Run(host::System& system, int argc, char** argv);

}  // namespace runner

#endif
