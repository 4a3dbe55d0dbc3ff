#include "tools/runner/MediumFiles.h"

#include <dirent.h>
#include <sys/stat.h>

size_t CountMediumFiles(const std::string& medium) {
    std::string directory = medium + "/OPEN-R/MW/DATA/P";
    DIR* dir = opendir(directory.c_str());
    if (dir == nullptr) return 0;
    size_t count = 0;
    while (dirent* entry = readdir(dir)) {
        struct stat info;
        std::string path = directory + "/" + entry->d_name;
        if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ++count;
    }
    closedir(dir);
    return count;
}
