/*
 * Lists the medium's data directory on the host and sorts its files by whether the run opened
 * them. A listing that fails gives zero for both counts.
 */
#include "follow/MediumFiles.h"

#include <vector>

#include "files/Directory.h"
#include "host/Medium.h"

namespace follow {

MediumFileCount CountMediumFiles(const std::string& medium,
                                 const std::set<std::string, std::less<>>& opened) {
    MediumFileCount count;
    std::vector<files::DirectoryFile> files;
    std::string error;
    // A link is no file of the medium's: an object cannot open it.
    if (!files::ListRegularFiles(host::MediumDataDirectory(medium), &files, &error,
                                 files::Links::PASSED_OVER))
        return count;
    // `opened` holds paths as the objects name them, not host paths, so the lookup key is built
    // from the medium's own directory, with exactly one slash before the file name.
    std::string data = host::MEDIUM_DATA_DIR;
    if (data.empty() || data.back() != '/') data += '/';
    for (const files::DirectoryFile& file : files) {
        if (opened.count(data + file.name) != 0)
            ++count.written;
        else
            ++count.fromBefore;
    }
    return count;
}

}  // namespace follow
