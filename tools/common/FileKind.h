// What a file is by its first bytes, for the tools to say so when they are
// given a file of another kind than they read: "a PNG picture".
#ifndef VEDROLUX_TOOLS_COMMON_FILEKIND_H
#define VEDROLUX_TOOLS_COMMON_FILEKIND_H

#include <cstdint>
#include <string>
#include <vector>

namespace common {

// "a PNG picture", "a JPEG picture", "a GIF picture", "a BMP picture", "a
// PPM picture" or "an empty file" by the file's signature; empty when it
// has none of these.
std::string KnownFileKind(const std::vector<uint8_t>& bytes);

}  // namespace common

#endif
