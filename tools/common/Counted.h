// A count and its noun in agreement: "1 frame", "20 frames".
#ifndef VEDROLUX_TOOLS_COMMON_COUNTED_H
#define VEDROLUX_TOOLS_COMMON_COUNTED_H

#include <cstdint>
#include <string>

namespace common {

std::string Counted(int64_t count, const std::string& one, const std::string& many);

// "was" for one, "were" otherwise.
const char* WasOrWere(int64_t count);

}  // namespace common

#endif
