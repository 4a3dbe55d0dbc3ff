// The files on the medium open for writing, known by their host paths, so
// that a process ended at once by a signal can remove them rather than
// leave them partial. Only regular files under the medium directory opened
// to be written anew ("w") are noted: a path that climbs out of it (".."),
// a device, or a file opened to append or update is never removed.
#ifndef VEDROLUX_HOST_MEDIUMWRITES_H
#define VEDROLUX_HOST_MEDIUMWRITES_H

#include <cstddef>
#include <cstdio>

namespace host {

// At most this many files are noted at once; more are not removed.
extern const size_t MEDIUM_WRITES_NOTED;

// Called by the medium's fopen with the object's path, the host path it
// opened and the mode: notes `stream` when its file is one to remove.
void NoteMediumStreamOpened(FILE* stream, const char* path, const char* hostPath, const char* mode);
// Called once `stream` is closed: its file is whole, or as whole as it gets.
void ForgetMediumStream(FILE* stream);
// The files noted now.
size_t MediumFilesBeingWritten();
// Removes every noted file. Safe in a signal handler: it only reads what
// was noted and calls unlink.
void RemoveMediumFilesBeingWritten();

}  // namespace host

#endif
