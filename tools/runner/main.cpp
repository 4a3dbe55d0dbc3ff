// The runner: one emulated system, and the run on it.
#include "host/System.h"
#include "tools/runner/Run.h"

int main(int argc, char** argv) {
    host::System system;
    return runner::Run(system, argc, argv);
}
