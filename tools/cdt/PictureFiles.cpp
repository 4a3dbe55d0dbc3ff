/*
 * Finds the reader for a picture through the one lookup of input kinds, so the yes-or-no test and
 * the reading accept the same files.
 */
#include "tools/cdt/PictureFiles.h"

#include <cctype>

#include "sources/InputKinds.h"

namespace cdt {

std::string LowerExtension(const std::string& path) {
    // Searching for '/' as well keeps a dot in a directory name out: in "a.b/mask" the last hit is
    // the '/', so the extension is empty.
    const size_t dot = path.find_last_of("./");
    std::string extension;
    if (dot == std::string::npos || path[dot] != '.') return extension;
    for (size_t i = dot + 1; i < path.size(); ++i)
        extension += static_cast<char>(std::tolower(static_cast<unsigned char>(path[i])));
    return extension;
}

bool IsPictureFile(const std::string& path) {
    const sources::InputKind* kind = sources::InputKindOf(path);
    return kind != nullptr && kind->readPicture != nullptr;
}

bool ReadPictureFile(const std::string& path, pictures::PictureSink* sink, std::string* error) {
    const sources::InputKind* kind = sources::InputKindOf(path);
    if (kind != nullptr && kind->readPicture != nullptr) return kind->readPicture(path, sink, error);
    *error = path + ": not a picture (expected " + sources::PictureExtensions() + ")";
    return false;
}

}  // namespace cdt
