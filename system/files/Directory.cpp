/*
 * Lists directories and makes them. ListRegularFiles builds on ListDirectory and looks at each
 * name in turn, so it inherits the name order and the errors. Entries are read through a
 * replaceable reader, shared by the whole process, which lets a test make a read fail.
 */
#include "files/Directory.h"

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "files/DirectoryReader.h"

namespace files {

namespace {

// The listings' read of an entry; null: readdir.
DirectoryReader reader = nullptr;

dirent* ReadEntry(DIR* dir) { return reader != nullptr ? reader(dir) : readdir(dir); }

}  // namespace

void SetDirectoryReader(DirectoryReader read) { reader = read; }

bool ListDirectory(const std::string& directory, std::vector<std::string>* names,
                   std::string* error) {
    names->clear();
    DIR* dir = opendir(directory.c_str());
    if (dir == nullptr) {
        *error = directory + ": " + std::strerror(errno);
        return false;
    }
    for (;;) {
        // Cleared before each read, since readdir leaves errno alone at the end and an old value
        // would pass for an error.
        errno = 0;
        dirent* entry = ReadEntry(dir);
        if (entry == nullptr) break;
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names->push_back(entry->d_name);
    }
    // Kept before closedir, which may change errno.
    const int readErrno = errno;
    closedir(dir);
    if (readErrno != 0) {
        // The names read before the failure are dropped, so a caller gets no partial listing.
        names->clear();
        *error = directory + ": " + std::strerror(readErrno);
        return false;
    }
    std::sort(names->begin(), names->end());
    return true;
}

bool ListRegularFiles(const std::string& directory, std::vector<DirectoryFile>* files,
                      std::string* error, Links links) {
    files->clear();
    std::vector<std::string> names;
    if (!ListDirectory(directory, &names, error)) return false;
    for (const std::string& name : names) {
        DirectoryFile file;
        file.name = name;
        const std::string path = directory + "/" + name;
        // lstat describes the link itself, so S_ISREG below turns links away. A name that cannot
        // be looked at, such as a file removed since the listing, is passed over without an error.
        const int found = links == Links::FOLLOWED ? stat(path.c_str(), &file.info)
                                                   : lstat(path.c_str(), &file.info);
        if (found == 0 && S_ISREG(file.info.st_mode))
            files->push_back(file);
    }
    return true;
}

bool MakeDirectory(const std::string& directory, std::string* error) {
    // EEXIST is no failure yet: the name may belong to a directory or to something else, which the
    // stat below decides.
    if (mkdir(directory.c_str(), 0777) != 0 && errno != EEXIST) {
        *error = directory + ": " + std::strerror(errno);
        return false;
    }
    struct stat info;
    if (stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        *error = directory + ": not a directory";
        return false;
    }
    return true;
}

}  // namespace files
