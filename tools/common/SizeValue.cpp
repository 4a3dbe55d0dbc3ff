/*
 * Reads a "WxH" value from left to right, and words the frame size range from the sensor's own
 * constants, so that the text follows them.
 */
#include "tools/common/SizeValue.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "rig/sensor/FrameSynthesis.h"

namespace common {

bool ParseSize(const std::string& text, int64_t* width, int64_t* height) {
    const char* start = text.c_str();
    // strtoll alone would skip leading spaces and take a sign, so a digit is demanded before both
    // numbers: " 8x8" and "8x-8" are refused.
    if (!std::isdigit(static_cast<unsigned char>(*start))) return false;
    char* end = nullptr;
    errno = 0;
    long long w = std::strtoll(start, &end, 10);
    if (errno != 0 || *end != 'x' || !std::isdigit(static_cast<unsigned char>(end[1])))
        return false;
    long long h = std::strtoll(end + 1, &end, 10);
    // A tail such as "8x8x" stops here, before either output is written.
    if (errno != 0 || *end != '\0') return false;
    *width = w;
    *height = h;
    return true;
}

std::string FrameSizeRange() {
    return "multiples of " + std::to_string(rig::sensor::FRAME_SIZE_STEP) + ", width " +
           std::to_string(rig::sensor::FRAME_MIN_WIDTH) + " to " +
           std::to_string(rig::sensor::FRAME_MAX_SIDE) + ", height " +
           std::to_string(rig::sensor::FRAME_SIZE_STEP) + " to " +
           std::to_string(rig::sensor::FRAME_MAX_SIDE);
}

}  // namespace common
