// Directories of the host: their names and regular files, and making one.
// Every failure is "DIRECTORY: reason".
#ifndef VEDROLUX_FILES_DIRECTORY_H
#define VEDROLUX_FILES_DIRECTORY_H

#include <sys/stat.h>

#include <string>
#include <vector>

namespace files {

// The names in the directory but "." and "..", in name order. False when it
// cannot be opened or a read of it fails: readdir gives null both at the
// end and on an error, and only errno tells them apart, so a listing cut
// short by an error is never taken for the whole.
bool ListDirectory(const std::string& directory, std::vector<std::string>* names,
                   std::string* error);

struct DirectoryFile {
    std::string name;
    // As stat gives it: a symbolic link to a regular file counts as one
    // where links are followed.
    struct stat info;
};

// Whether a listing takes a symbolic link to a regular file for one: an
// input directory does; the medium, which holds no links, does not.
enum class Links { FOLLOWED, PASSED_OVER };

// The directory's regular files, in name order; anything else in it is
// passed over. False as ListDirectory.
bool ListRegularFiles(const std::string& directory, std::vector<DirectoryFile>* files,
                      std::string* error, Links links = Links::FOLLOWED);

// Makes the directory unless it is there; false with "DIRECTORY: reason"
// when it cannot be made, or "DIRECTORY: not a directory" when something
// else has its name.
bool MakeDirectory(const std::string& directory, std::string* error);

}  // namespace files

#endif
