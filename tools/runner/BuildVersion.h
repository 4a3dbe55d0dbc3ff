// The version of this build of the runner, for the provenance of a run.
#ifndef VEDROLUX_TOOLS_RUNNER_BUILDVERSION_H
#define VEDROLUX_TOOLS_RUNNER_BUILDVERSION_H

// The source's git commit when it was built, "-dirty" with uncommitted changes.
const char* BuildVersion();

#endif
