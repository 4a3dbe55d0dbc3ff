// The storage medium: the object's paths under "/MS/" name files in a host
// directory. fopen and remove are interposed at link time, so the object
// keeps its fixed paths and plain standard streams.
#ifndef VEDROLUX_HOST_MEDIUM_H
#define VEDROLUX_HOST_MEDIUM_H

#include <string>

namespace host {

// The medium's mount point on the robot.
extern const char* const MEDIUM_MOUNT;
// Where the object's files go on the medium.
extern const char* const MEDIUM_DATA_DIR;

// The host directory that stands for "/MS/" until one is set.
extern const char* const DEFAULT_MEDIUM_DIRECTORY;

// The host directory that stands for "/MS/" (default DEFAULT_MEDIUM_DIRECTORY).
void SetMediumDirectory(const std::string& directory);
const std::string& MediumDirectory();
// The host path of a path; paths outside "/MS/" are returned unchanged.
std::string MediumPath(const char* path);
// Creates the medium directory and its "OPEN-R/MW/DATA/P/" as on a medium
// prepared for the robot; false with a reason when that fails.
bool PrepareMedium(std::string* error);

}  // namespace host

#endif
