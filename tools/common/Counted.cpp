/*
 * Picks the singular for exactly one; zero and negative counts take the plural.
 */
#include "tools/common/Counted.h"

namespace common {

std::string Counted(int64_t count, const std::string& one, const std::string& many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

const char* WasOrWere(int64_t count) { return count == 1 ? "was" : "were"; }

}  // namespace common
