#include "host/HostState.h"

#include <vector>

namespace host {

namespace {

// Made on first use: registrations run in the order of static
// initialisation, which no file can choose.
std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}

}  // namespace

HostStateReset::HostStateReset(void (*reset)()) { Resets().push_back(reset); }

void ResetHostState() {
    for (void (*reset)() : Resets()) reset();
}

}  // namespace host
