// Reading a file whole.
#ifndef VEDROLUX_FILES_FILEBYTES_H
#define VEDROLUX_FILES_FILEBYTES_H

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace files {

// The most bytes a file read whole may have, and what that most is, for the
// refusal of a larger one: "PATH: larger than WHAT (MOST bytes)".
struct FileBound {
    size_t most;
    const char* what;
};
const FileBound ANY_SIZE = {std::numeric_limits<size_t>::max(), "any file"};

// Reads a whole file; false with "PATH: reason" in `error`. A file larger
// than `bound`, by its size when looked at or by what is read, is refused
// before its size is allocated.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes, std::string* error,
                   const FileBound& bound = ANY_SIZE);

// Reads a whole file straight into the memory `room` gives for the size it
// has when it is opened (`room` may give none: null), with no copy: true
// with `*placed` when that memory holds the file, every byte of it. A file
// that is empty, or was shorter or longer by its end than its size said, or
// that `room` gave no memory for, is read into `bytes` as ReadFileBytes
// reads it, `*placed` false. False with the errors of ReadFileBytes, in its
// words, and a file larger than `bound` is refused as it refuses it, before
// `room` is asked.
bool ReadFileInto(const std::string& path, const std::function<uint8_t*(size_t)>& room,
                  bool* placed, std::vector<uint8_t>* bytes, std::string* error,
                  const FileBound& bound = ANY_SIZE);

// The refusal of a file larger than `bound`: "PATH: larger than WHAT (MOST bytes)".
std::string LargerThan(const std::string& path, const FileBound& bound);

}  // namespace files

#endif
