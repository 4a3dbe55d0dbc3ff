// What the object left on the medium.
#ifndef VEDROLUX_TOOLS_RUNNER_MEDIUMFILES_H
#define VEDROLUX_TOOLS_RUNNER_MEDIUMFILES_H

#include <cstddef>
#include <string>

// Regular files in the medium's OPEN-R/MW/DATA/P/; 0 when it is missing.
size_t CountMediumFiles(const std::string& medium);

#endif
