/*
 * Checks the text's form, then its value, and words the same range for messages.
 */
#include "tools/common/WholeNumber.h"

#include <cerrno>
#include <cstdlib>

namespace common {

bool ParseWholeNumber(const std::string& text, WholeRange range, int64_t* value) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    errno = 0;
    const long long parsed = std::strtoll(text.c_str(), nullptr, 10);
    // strtoll sets errno when the digits pass 64 bits; its clamped result could otherwise lie
    // within range.high.
    if (errno != 0 || parsed < range.low || parsed > range.high) return false;
    *value = parsed;
    return true;
}

std::string RangeText(WholeRange range) {
    return std::to_string(range.low) + " to " + std::to_string(range.high);
}

}  // namespace common
