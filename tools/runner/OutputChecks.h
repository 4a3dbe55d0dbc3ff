// What the runner checks of its outputs before a run is accepted, touching
// nothing: a refused run leaves every file and directory as it was.
#ifndef VEDROLUX_TOOLS_RUNNER_OUTPUTCHECKS_H
#define VEDROLUX_TOOLS_RUNNER_OUTPUTCHECKS_H

#include <string>

namespace runner {

enum OutputKind {
    OUTPUT_DIRECTORY,
    // Opened and written where it is (the frame log): a device will do.
    OUTPUT_WRITTEN_IN_PLACE,
    // Written beside its path and renamed over it (the report): only a
    // regular file may be replaced, never a device or other special file.
    OUTPUT_REPLACED_WHOLE
};

// A file the run will write: not a directory, writable if it exists, in an
// existing writable directory otherwise; a regular file if it is replaced
// whole. False with "PATH: reason".
bool CheckFileTarget(const std::string& path, OutputKind kind, std::string* error);

// A directory the run will make if it is missing (the recording): a
// directory, or missing in an existing writable directory. False with
// "PATH: reason".
bool CheckDirectoryTarget(const std::string& path, std::string* error);

// The medium directory and its OPEN-R/MW/DATA/P/, which the run makes
// where they are missing: each that exists a directory, the first missing
// one in a writable directory. False with "PATH: reason".
bool CheckMediumTarget(const std::string& medium, std::string* error);

}  // namespace runner

#endif
