// The whole-number values of the tools' options, each with its range: the
// parser keeps the range and the help and the refusal state it.
#ifndef VEDROLUX_TOOLS_COMMON_WHOLENUMBER_H
#define VEDROLUX_TOOLS_COMMON_WHOLENUMBER_H

#include <cstdint>
#include <string>

namespace common {

struct WholeRange {
    int64_t low;
    int64_t high;
};

// Decimal digits only (no sign, no space, no tail) making a number from
// range.low to range.high; false for anything else, a number past 64 bits
// included.
bool ParseWholeNumber(const std::string& text, WholeRange range, int64_t* value);

// "0 to 4294967295", as the help and the refusals say a range.
std::string RangeText(WholeRange range);

}  // namespace common

#endif
