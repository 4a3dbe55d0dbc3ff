// Files of the host, as the tools, the emulated system and the picture
// readers open and write them; every failure is "PATH: reason".
#ifndef VEDROLUX_FILES_REGULARFILE_H
#define VEDROLUX_FILES_REGULARFILE_H

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace host {

// Opens a regular file for reading ("rb"), with what stat said of it; null
// with "PATH: reason" when it is missing, not a regular file (a directory,
// a device) or cannot be opened.
FILE* OpenRegularFile(const std::string& path, struct stat* info, std::string* error);

// Writes `size` bytes as the whole of the file; when a write or the close
// fails, the file is removed, so that no half file is left. False with
// "PATH: reason".
bool WriteWholeFile(const std::string& path, const uint8_t* bytes, size_t size, std::string* error);

}  // namespace host

#endif
