// A file on the medium opened for writing over one that exists is, where the
// host's file system would flush it to its disk, a new file put in the old
// one's place. Truncated in place on ext4, XFS or btrfs, the old file makes
// the file system write the new bytes out when the stream closes (it guards
// a file rewritten that way against a crash), so the close waits on the disk
// and on everyone else writing to it. A new file in its place is written
// back in the file system's own time; the object sees the same empty file.
#ifndef VEDROLUX_HOST_MEDIUM_REPLACE_H
#define VEDROLUX_HOST_MEDIUM_REPLACE_H

#include <cstdio>

namespace host {

// Sets *flushes to whether the file system that holds `directory` flushes a
// file truncated and written again when it is closed; false where that
// cannot be told (no such directory).
bool FlushesRewrittenFiles(const char* directory, bool* flushes);

// Opens the file `name` in the directory open as `directory` (the medium's
// link-free open gives both) with `mode` as a new, empty file that has taken
// the place of the one there. Only a plain mode of writing ("w", "wb", "w+", "wb+",
// "w+b") over a regular file with one name, owned by this process's user and
// writable by it, is replaced, and the new file keeps the old one's
// permissions. Null with *replaced false where it does not apply or where
// the new file could not be made (".NAME.new" longer than a name may be):
// the old file is then untouched, and the caller opens the path as fopen
// would. Null with *replaced true where the
// new file is in place but no stream could be made on it (errno set).
FILE* OpenReplacing(int directory, const char* name, const char* mode, bool* replaced);

}  // namespace host

#endif
