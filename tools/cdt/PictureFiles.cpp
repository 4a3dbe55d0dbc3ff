/*
 * Chooses the PNG, JPEG or PPM reader from the path's extension, without looking at the file's
 * content. IsPictureFile and ReadPictureFile each list the accepted extensions, so a new kind must
 * be added to both.
 */
#include "tools/cdt/PictureFiles.h"

#include <cctype>

#include "pictures/JpegReader.h"
#include "pictures/PngReader.h"
#include "pictures/PpmReader.h"

namespace cdt {

std::string LowerExtension(const std::string& path) {
    // Whichever of '.' and '/' comes last decides: in "shots.v2/frame" that is the slash, so the
    // directory's dot does not count.
    const size_t dot = path.find_last_of("./");
    std::string extension;
    if (dot == std::string::npos || path[dot] != '.') return extension;
    // tolower is undefined for negative values, hence the unsigned cast.
    for (size_t i = dot + 1; i < path.size(); ++i)
        extension += static_cast<char>(std::tolower(static_cast<unsigned char>(path[i])));
    return extension;
}

bool IsPictureFile(const std::string& path) {
    const std::string extension = LowerExtension(path);
    return extension == "png" || extension == "jpg" || extension == "jpeg" || extension == "ppm";
}

bool ReadPictureFile(const std::string& path, pictures::PictureSink* sink, std::string* error) {
    const std::string extension = LowerExtension(path);
    if (extension == "png") return pictures::ReadPng(path, sink, error);
    if (extension == "jpg" || extension == "jpeg") return pictures::ReadJpeg(path, sink, error);
    if (extension == "ppm") return pictures::ReadPpm(path, sink, error);
    *error = path + ": not a picture (expected .png, .jpg, .jpeg or .ppm)";
    return false;
}

}  // namespace cdt
