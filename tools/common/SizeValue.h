// The "WxH" value of the tools' --size options.
#ifndef VEDROLUX_TOOLS_COMMON_SIZEVALUE_H
#define VEDROLUX_TOOLS_COMMON_SIZEVALUE_H

#include <cstdint>
#include <string>

// Two decimal numbers joined by 'x' and nothing else ("160x120"); false for
// any other text, a sign or a number out of range. The tool checks the
// numbers against what it can take.
bool ParseSize(const std::string& text, int64_t* width, int64_t* height);

#endif
