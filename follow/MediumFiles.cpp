/*
 * Counts the files in a medium's data directory in two groups, by whether `opened` holds their
 * path.
 */
#include "follow/MediumFiles.h"

#include <sys/stat.h>

#include <vector>

#include "files/Directory.h"
#include "host/Medium.h"

namespace follow {

MediumFileCount CountMediumFiles(const std::string& medium,
                                 const std::set<std::string, std::less<>>& opened) {
    MediumFileCount count;
    std::vector<files::DirectoryFile> files;
    std::string error;
    if (!files::ListRegularFiles(host::MediumDataDirectory(medium), &files, &error)) return count;
    // `opened` is searched under this prefix, not the host's directory: were it "/d", file "a"
    // would be looked up as "/d/a".
    std::string data = host::MEDIUM_DATA_DIR;
    if (data.empty() || data.back() != '/') data += '/';
    for (const files::DirectoryFile& file : files) {
        // A link is no file of the medium's: an object cannot open it.
        struct stat info;
        const std::string path = host::MediumDataDirectory(medium) + "/" + file.name;
        // stat would follow the link and describe its target; a file gone since the listing is
        // skipped too.
        if (lstat(path.c_str(), &info) != 0 || S_ISLNK(info.st_mode)) continue;
        if (opened.count(data + file.name) != 0)
            ++count.written;
        else
            ++count.fromBefore;
    }
    return count;
}

}  // namespace follow
