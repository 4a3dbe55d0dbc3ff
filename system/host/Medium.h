// The storage medium: the object's paths under "/MS/" name files in a host
// directory. fopen, fclose, fwrite and remove are interposed at link time,
// so the object keeps its fixed paths and plain standard streams. A stream
// opened on the medium is the object's: its lock is left to the caller (the
// object has one thread), it gets a buffer of MEDIUM_STREAM_BUFFER_SIZE of
// its own, freed when the stream is closed, and a write that fits the room
// left in that buffer is a copy into it. Other paths get glibc's streams as
// they are.
#ifndef VEDROLUX_HOST_MEDIUM_H
#define VEDROLUX_HOST_MEDIUM_H

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace host {

// The medium's mount point on the robot.
extern const char* const MEDIUM_MOUNT;
// Where the object's files go on the medium.
extern const char* const MEDIUM_DATA_DIR;

// The host directory that stands for "/MS/" until one is set.
extern const char* const DEFAULT_MEDIUM_DIRECTORY;

// A system's medium: its host directory and the buffers of its open
// streams, one each.
struct MediumState {
    struct StreamBuffer {
        FILE* stream;
        char* buffer;
    };
    std::string directory = DEFAULT_MEDIUM_DIRECTORY;
    std::vector<StreamBuffer> buffers;
    // Its opens walk the path a name at a time: set once openat2 answered
    // ENOSYS, or by the test control (host/MediumOpen.h).
    bool walks = false;
};

// Of the current system, as the medium's wrapped calls need.

// The host directory that stands for "/MS/" (default DEFAULT_MEDIUM_DIRECTORY).
void SetMediumDirectory(const std::string& directory);
const std::string& MediumDirectory();
// Whether a path lies on the medium (under "/MS/").
bool OnMedium(const char* path);
// The host path of a path; paths outside "/MS/" are returned unchanged.
std::string MediumPath(const char* path);
// The host directory of MEDIUM_DATA_DIR on a medium in host directory
// `medium`, without the final slash.
std::string MediumDataDirectory(const std::string& medium);
// Creates the medium directory and its data directory as on a medium
// prepared for the robot; false with a reason when that fails.
bool PrepareMedium(std::string* error);

// The buffer each stream on the medium gets.
extern const size_t MEDIUM_STREAM_BUFFER_SIZE;
// Gives a freshly opened stream caller locking and a buffer of its own.
void SetUpMediumStream(FILE* stream);
// The buffer SetUpMediumStream gave `stream`, which the caller now owns and
// frees once the stream is closed; null for any other stream.
char* TakeMediumStreamBuffer(FILE* stream);
// Streams on the medium not yet closed.
size_t MediumStreamsOpen();

}  // namespace host

#endif
