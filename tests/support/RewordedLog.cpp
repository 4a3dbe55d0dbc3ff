// Linked into a second build of the runner only: every text the object logs
// reaches the system log in other words (each letter thirteen places on, as
// rot13 turns it), at its own level, so that no figure of a run can be read
// from the words.
#include <string>

#include "host/System.h"
#include "host/testing/LogWording.h"
#include "tools/common/StandardOutput.h"
#include "tools/runner/Run.h"

namespace {

std::string Rot13(int, const char* text) {
    std::string reworded = text;
    for (char& c : reworded) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>('a' + (c - 'a' + 13) % 26);
        if (c >= 'A' && c <= 'Z') c = static_cast<char>('A' + (c - 'A' + 13) % 26);
    }
    return reworded;
}

}  // namespace

// Set on the system before the object is loaded.
int main(int argc, char** argv) {
    host::System system;
    host::SetLogWording(&Rot13);
    return common::StandardOutputEnds("vedrolux-host", runner::Run(system, argc, argv));
}
