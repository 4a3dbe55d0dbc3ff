// What a file is by its first bytes, for the tools to say so when they are
// given a file of another kind than they read: "a PNG picture".
#ifndef VEDROLUX_TOOLS_COMMON_FILEKIND_H
#define VEDROLUX_TOOLS_COMMON_FILEKIND_H

#include <cstdint>
#include <string>
#include <vector>

namespace common {

// "an empty file", or the picture it is by its signature
// (pictures::PictureKindOf); empty when it has none of these.
std::string KnownFileKind(const std::vector<uint8_t>& bytes);

}  // namespace common

#endif
