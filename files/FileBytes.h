// Reading a file whole.
#ifndef VEDROLUX_FILES_FILEBYTES_H
#define VEDROLUX_FILES_FILEBYTES_H

#include <cstdint>
#include <string>
#include <vector>

namespace files {

// Reads a whole file; false with "PATH: reason" in `error`.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes, std::string* error);

}  // namespace files

#endif
