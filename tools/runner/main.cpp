// The runner: one emulated system, and the run on it.
#include "host/System.h"
#include "tools/common/StandardOutput.h"
#include "tools/runner/Run.h"

int main(int argc, char** argv) {
    host::System system;
    return common::StandardOutputEnds("vedrolux-host", runner::Run(system, argc, argv));
}
