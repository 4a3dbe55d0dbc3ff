// Regular files of the host, as the tools, the emulated system and the
// picture readers open them; a failure is "PATH: reason".
#ifndef VEDROLUX_FILES_REGULARFILE_H
#define VEDROLUX_FILES_REGULARFILE_H

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace files {

// Opens a regular file for reading ("rb"), with what stat said of it; null
// with "PATH: reason" when it is missing, not a regular file (a directory,
// a device) or cannot be opened.
FILE* OpenRegularFile(const std::string& path, struct stat* info, std::string* error);

}  // namespace files

#endif
