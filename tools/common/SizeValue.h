// The "WxH" value of the tools' --size options.
#ifndef VEDROLUX_TOOLS_COMMON_SIZEVALUE_H
#define VEDROLUX_TOOLS_COMMON_SIZEVALUE_H

#include <cstdint>
#include <string>

namespace common {

// Two decimal numbers joined by 'x' and nothing else ("160x120"); false for
// any other text, a sign or a number out of range. The tool checks the
// numbers against what it can take.
bool ParseSize(const std::string& text, int64_t* width, int64_t* height);

// The sizes the host's camera makes frames at, as the help states them:
// "multiples of 4, width 16 to 2048, height 4 to 2048".
std::string FrameSizeRange();

}  // namespace common

#endif
