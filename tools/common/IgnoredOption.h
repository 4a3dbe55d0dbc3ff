// One form for every tool to say that an option does nothing for the
// inputs given: "--fit is ignored: only pictures are fitted, and none is
// given". The run goes on; the option is not refused.
#ifndef VEDROLUX_TOOLS_COMMON_IGNOREDOPTION_H
#define VEDROLUX_TOOLS_COMMON_IGNOREDOPTION_H

#include <string>

namespace common {

// Why --size does nothing for frame blocks alone.
extern const char* const BLOCKS_CARRY_THEIR_SIZE;
// Why --fit does nothing without a picture among the inputs.
extern const char* const ONLY_PICTURES_ARE_FITTED;

// "OPTION is ignored: WHY", the line's text after the tool's name.
std::string IgnoredOption(const std::string& option, const std::string& why);

}  // namespace common

#endif
