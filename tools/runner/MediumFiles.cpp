#include "tools/runner/MediumFiles.h"

#include <vector>

#include "files/Directory.h"

size_t CountMediumFiles(const std::string& medium) {
    std::vector<host::DirectoryFile> files;
    std::string error;
    if (!host::ListRegularFiles(medium + "/OPEN-R/MW/DATA/P", &files, &error)) return 0;
    return files.size();
}
