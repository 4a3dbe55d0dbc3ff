/*
 * Turns the operands into a flat list of files, each with its kind told by its extension and the
 * folder for its output. Directories are expanded first, because whether one file stands alone,
 * and so writes straight into `out`, is known only when the list is whole. Folders are then given
 * out in a second pass that stops at the first clash.
 */
#include "tools/raw/RawInputs.h"

#include <sys/stat.h>

#include <cctype>
#include <map>

#include "files/Directory.h"

namespace raw {

namespace {

std::string LowerExtension(const std::string& path) {
    // Searching for either character stops at the last slash, so a dot in a directory's name is
    // not taken for an extension: "rec.fbk/frame" gives "".
    const size_t dot = path.find_last_of("./");
    if (dot == std::string::npos || path[dot] != '.') return "";
    std::string extension;
    for (size_t i = dot; i < path.size(); ++i)
        extension += static_cast<char>(std::tolower(static_cast<unsigned char>(path[i])));
    return extension;
}

// "rec/frame-000012.fbk" gives "frame-000012".
std::string Stem(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    // A leading dot is kept, so ".fbk" does not become an empty folder name.
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

bool IsDirectory(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

bool IsFrameBlockName(const std::string& path) { return LowerExtension(path) == ".fbk"; }

bool ListRawInputs(const std::vector<std::string>& operands, const std::string& out,
                   std::vector<RawInput>* inputs, std::string* error, bool blocksOnly) {
    bool directoryGiven = false;
    for (const std::string& operand : operands) {
        if (!IsDirectory(operand)) {
            // A file named outright is taken whatever its extension, even with `blocksOnly`; the
            // caller refuses what it cannot use.
            inputs->push_back({operand, IsFrameBlockName(operand), ""});
            continue;
        }
        directoryGiven = true;
        std::vector<files::DirectoryFile> files;
        if (!files::ListRegularFiles(operand, &files, error)) return false;
        const std::string prefix = operand.back() == '/' ? operand : operand + "/";
        size_t found = 0;
        for (const files::DirectoryFile& file : files) {
            const std::string extension = LowerExtension(file.name);
            if (extension != ".fbk" && (blocksOnly || extension != ".raw")) continue;
            inputs->push_back({prefix + file.name, extension == ".fbk", ""});
            ++found;
        }
        if (found == 0) {
            *error = operand + (blocksOnly ? ": no frame block (.fbk) in it"
                                           : ": no frame block (.fbk) or raw dump (.raw) in it");
            return false;
        }
    }
    if (blocksOnly) return true;
    const bool alone = inputs->size() == 1 && !directoryGiven;
    std::map<std::string, std::string> taken;
    for (RawInput& input : *inputs) {
        input.folder = alone ? out : out + "/" + Stem(input.path);
        // emplace leaves an earlier entry in place, so a/x.fbk and b/x.raw, both bound for out/x,
        // are caught and the first is named.
        auto placed = taken.emplace(input.folder, input.path);
        if (!placed.second) {
            *error = placed.first->second + " and " + input.path + " would both be written to " +
                     input.folder + ": decode them one at a time, each with its own --out";
            return false;
        }
    }
    return true;
}

}  // namespace raw
