// Writing a file whole or not at all.
#ifndef VEDROLUX_FILES_WHOLEFILE_H
#define VEDROLUX_FILES_WHOLEFILE_H

#include <cstddef>
#include <string>

namespace files {

// Writes the bytes to a file beside `path` and renames it into place, so
// that `path` is either the whole new file or as it was. False with
// "PATH: reason"; nothing is left behind.
bool WriteWholeFile(const std::string& path, const void* bytes, size_t size, std::string* error);

// The file beside `path` that WriteWholeFile writes before the rename: what
// a caller ended by a signal mid-write removes.
std::string WholeFileTemporary(const std::string& path);

}  // namespace files

#endif
