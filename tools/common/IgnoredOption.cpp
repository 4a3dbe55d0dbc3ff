/*
 * Words the notice for an option without effect and holds the reasons that can be passed to it.
 */
#include "tools/common/IgnoredOption.h"

namespace common {

// The header's extern declarations give these constants external linkage.
const char* const BLOCKS_CARRY_THEIR_SIZE = "frame block files carry their own size";
const char* const ONLY_PICTURES_ARE_FITTED = "only pictures are fitted, and none is given";

std::string IgnoredOption(const std::string& option, const std::string& why) {
    return option + " is ignored: " + why;
}

}  // namespace common
