// What the object left on the medium.
#ifndef VEDROLUX_FOLLOW_MEDIUMFILES_H
#define VEDROLUX_FOLLOW_MEDIUMFILES_H

#include <cstddef>
#include <functional>
#include <set>
#include <string>

namespace follow {

struct MediumFileCount {
    // Regular files (no links) in the medium's OPEN-R/MW/DATA/P/ that the run wrote,
    // and those it found there from before and left.
    size_t written = 0;
    size_t fromBefore = 0;
};

// The files of the data directory, told apart by `opened`, the medium's
// paths ("/MS/OPEN-R/MW/DATA/P/LAYER_H.BMP") the run opened to write; none
// when the directory is missing.
MediumFileCount CountMediumFiles(const std::string& medium,
                                 const std::set<std::string, std::less<>>& opened);

}  // namespace follow

#endif
