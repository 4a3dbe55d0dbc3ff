/*
 * Maps a band's lowest sample to 0 and its highest to 255, linearly between, and reports the
 * range.
 */
#include "show/BandStretch.h"

#include <algorithm>

namespace show {

std::vector<uint8_t> Stretched(const std::vector<uint8_t>& band, std::string* how) {
    if (band.empty()) return band;
    const uint8_t low = *std::min_element(band.begin(), band.end());
    const uint8_t high = *std::max_element(band.begin(), band.end());
    // A flat band must leave here, since high - low is the divisor below.
    if (low == high) {
        *how = "every sample " + std::to_string(low) + ", shown as it is";
        return band;
    }
    if (low == 0 && high == 255) {
        *how = "0 to 255, shown as it is";
        return band;
    }
    // For 120 to 145, a sample of 130 gives (2550 + 12) / 25 = 102.
    std::vector<uint8_t> out(band.size());
    for (size_t i = 0; i < band.size(); ++i)
        out[i] = static_cast<uint8_t>((255 * (band[i] - low) + (high - low) / 2) / (high - low));
    *how = "contrast stretched: " + std::to_string(low) + " to " + std::to_string(high) +
           " shown as 0 to 255";
    return out;
}

}  // namespace show
