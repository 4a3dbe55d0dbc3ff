// Reading a file whole.
#ifndef VEDROLUX_FILES_FILEBYTES_H
#define VEDROLUX_FILES_FILEBYTES_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace files {

// Reads a whole file; false with "PATH: reason" in `error`.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes, std::string* error);

// Reads a whole file straight into the memory `room` gives for the size it
// has when it is opened (`room` may give none: null), with no copy: true
// with `*placed` when that memory holds the file, every byte of it. A file
// that is empty, or was shorter or longer by its end than its size said, or
// that `room` gave no memory for, is read into `bytes` as ReadFileBytes
// reads it, `*placed` false. False with the errors of ReadFileBytes, in its
// words.
bool ReadFileInto(const std::string& path, const std::function<uint8_t*(size_t)>& room,
                  bool* placed, std::vector<uint8_t>* bytes, std::string* error);

}  // namespace files

#endif
