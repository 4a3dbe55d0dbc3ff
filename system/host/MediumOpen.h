// Every open of a file on the medium stays beneath the medium directory and
// follows no link, as on a robot's medium, which has none: a symbolic link
// anywhere on the path, or a ".." that would climb out of the directory,
// makes the open fail (ELOOP, EXDEV) rather than reach a file elsewhere.
// openat2 with RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS where the kernel has it;
// otherwise a walk of the path one name at a time, each opened with
// O_NOFOLLOW. The medium directory itself may be reached through links: it
// is the user's choice.
#ifndef VEDROLUX_HOST_MEDIUM_OPEN_H
#define VEDROLUX_HOST_MEDIUM_OPEN_H

#include <sys/types.h>

#include <cstdio>
#include <string>

namespace host {

// Opens `below`, a path relative to the directory open as `directory`, with
// open's `flags` and `mode`, beneath it and through no link. A descriptor,
// or -1 with errno set.
int OpenBeneath(int directory, const char* below, int flags, mode_t mode);

// The directory that holds `below`'s last name, opened beneath `directory`
// (O_PATH), and that name in *name. -1 with errno when `below` ends in no
// plain name ("", ".", "..") or its directory cannot be opened so.
int OpenParentBeneath(int directory, const char* below, std::string* name);

// Opens `path` (an object's "/MS/..." path) on the medium as fopen would
// with `mode`, beneath the medium directory; a file of the medium's own
// written over from its start is a new file in the old one's place.
// Null with errno set when it cannot.
FILE* OpenMediumFile(const char* path, const char* mode);
// Removes `path` on the medium as remove would, beneath the medium directory.
int RemoveMediumFile(const char* path);

// Whether the opens above walk the path themselves (as where the kernel has
// no openat2, and under qemu-user, which answers it ENOSYS) rather than ask
// openat2. A test control: the host state's reset asks openat2 again.
void SetMediumOpenWalks(bool walk);
bool MediumOpenWalks();

}  // namespace host

#endif
