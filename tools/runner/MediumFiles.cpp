/*
 * Counts by listing the medium's data directory; any listing failure gives 0 and its reason is
 * dropped.
 */
#include "tools/runner/MediumFiles.h"

#include <vector>

#include "files/Directory.h"
#include "host/Medium.h"

size_t CountMediumFiles(const std::string& medium) {
    std::vector<host::DirectoryFile> files;
    std::string error;
    if (!host::ListRegularFiles(host::MediumDataDirectory(medium), &files, &error)) return 0;
    return files.size();
}
