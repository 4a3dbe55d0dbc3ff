#include "tools/runner/Interrupt.h"

#include <signal.h>
#include <unistd.h>

#include <cstring>

#include "host/MediumWrites.h"

namespace runner {

namespace {

volatile sig_atomic_t caught = 0;
// PATH_MAX bytes: no longer path can be opened.
char inProgress[4096];
volatile sig_atomic_t inProgressSet = 0;

void OnSignal(int signal) {
    if (caught == 0) {
        caught = signal;
        return;
    }
    // Every later write to a closed output raises it again: once is enough.
    if (signal == SIGPIPE) return;
    if (inProgressSet) unlink(inProgress);
    // The object's files being written would be left partial too.
    host::RemoveMediumFilesBeingWritten();
    // Its one line, written as it stands: a handler may not format.
    static const char INT_LINE[] = "vedrolux-host: interrupted again by SIGINT: ended at once\n";
    static const char TERM_LINE[] = "vedrolux-host: interrupted again by SIGTERM: ended at once\n";
    const bool interrupt = signal == SIGINT;
    const ssize_t written = write(2, interrupt ? INT_LINE : TERM_LINE,
                                  interrupt ? sizeof INT_LINE - 1 : sizeof TERM_LINE - 1);
    (void)written;
    _exit(128 + signal);
}

}  // namespace

void CatchInterrupts() {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // The signals are blocked while one is handled, so that a second cannot
    // cut into the first's bookkeeping.
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    sigaddset(&action.sa_mask, SIGPIPE);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // A closed standard output (the reader of `| head` gone) ends the run
    // in order too, also where the runner was started with it ignored.
    sigaction(SIGPIPE, &action, nullptr);
}

int InterruptSignal() { return caught; }

void SetFileInProgress(const char* path) {
    inProgressSet = 0;
    if (path == nullptr || std::strlen(path) >= sizeof inProgress) return;
    std::memcpy(inProgress, path, std::strlen(path) + 1);
    inProgressSet = 1;
}

}  // namespace runner
