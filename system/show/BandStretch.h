// A detail band shown so its pattern can be seen: the V, H and D bands lie
// close to 128, so the report and vedrolux-raw spread their samples over 0
// to 255 and say the range they span.
#ifndef VEDROLUX_SHOW_BANDSTRETCH_H
#define VEDROLUX_SHOW_BANDSTRETCH_H

#include <cstdint>
#include <string>
#include <vector>

namespace show {

// The band's samples spread over 0 to 255 when they span less, rounded to
// the nearest level; `how` says what was done: "contrast stretched: 120 to
// 145 shown as 0 to 255", "every sample 128, shown as it is" or "0 to 255,
// shown as it is".
std::vector<uint8_t> Stretched(const std::vector<uint8_t>& band, std::string* how);

}  // namespace show

#endif
