// SIGINT, SIGTERM and SIGPIPE during a run. The first asks the run to end
// after the frame in hand, so that stop, destroy, the summary, the frame log
// and the report still come; a second SIGINT or SIGTERM ends the process at
// once, first removing the file being written whole and the files open for
// writing on the medium (the object's), so that no partial file is left,
// with one line ("interrupted again by SIGTERM: ended at once").
// SIGPIPE comes again with every write to the closed output and is never a
// second signal.
#ifndef VEDROLUX_TOOLS_RUNNER_INTERRUPT_H
#define VEDROLUX_TOOLS_RUNNER_INTERRUPT_H

namespace runner {

// Installs the handlers for SIGINT, SIGTERM and SIGPIPE.
void CatchInterrupts();
// The first signal caught, 0 while none was.
int InterruptSignal();

// The file being written whole, removed by a second signal; null when none.
// The path is copied: a handler may not allocate.
void SetFileInProgress(const char* path);

}  // namespace runner

#endif
