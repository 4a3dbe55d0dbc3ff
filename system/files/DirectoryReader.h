// The one read a listing makes of a directory's next entry: readdir, or
// what a test's control puts in its place to make a read fail
// (files/testing/DirectoryFaults.h, in the test controls).
#ifndef VEDROLUX_FILES_DIRECTORYREADER_H
#define VEDROLUX_FILES_DIRECTORYREADER_H

#include <dirent.h>

namespace files {

// As readdir: the next entry, or null with errno set on a failure.
using DirectoryReader = dirent* (*)(DIR* dir);

// Listings read with `reader` from now on; null: readdir.
void SetDirectoryReader(DirectoryReader reader);

}  // namespace files

#endif
