// Whether a tool's standard output was all written: a write into a pipe, a
// device or a full file system can fail without the writer seeing it, the
// stream keeping the failure until it is flushed or closed. Each tool ends
// with one line and status 1 when its standard output could not be written.
#ifndef VEDROLUX_TOOLS_COMMON_STANDARDOUTPUT_H
#define VEDROLUX_TOOLS_COMMON_STANDARDOUTPUT_H

#include <string>

namespace common {

// Writes `text` to standard output, keeping a failure's reason; flushes it
// so, for the lines that must come before what is said on standard error.
void PrintOut(const std::string& text);
void FlushOut();
// Flushes standard output: empty when everything written to it so far
// reached it, else "standard output: REASON"; `knownError`, where not 0, is
// the errno of a failed write its writer kept. A failure returned here is
// taken as told: StandardOutputEnds says no more of it.
std::string StandardOutputError(int knownError = 0);
// A failure of standard output is told already (as the runner's line for a
// SIGPIPE tells a reader gone): StandardOutputEnds says no more of it.
void StandardOutputTold();
// What a tool's main returns: flushes and closes standard output; on a
// failure not yet told, says "TOOL: standard output: REASON" on standard
// error; then `status`, or 1 where standard output failed and `status` is 0.
int StandardOutputEnds(const char* tool, int status);

}  // namespace common

#endif
