// Test control of the directory listing: a read of a directory that fails,
// as a failing disk or a network file system can make it fail.
#ifndef VEDROLUX_FILES_TESTING_DIRECTORYFAULTS_H
#define VEDROLUX_FILES_TESTING_DIRECTORYFAULTS_H

namespace files {

// The next directory read after `entries` entries (counting "." and "..")
// gives null with errno `error`, once; later reads are as usual.
void FailDirectoryReadOnce(int entries, int error);
// Forgets a fault not yet met.
void ClearDirectoryFaults();

}  // namespace files

#endif
