// Reading the pictures vedrolux-cdt is given, by their extension (any
// case), as the runner reads them (sources/InputKinds.h): PNG, JPEG, PPM
// and PGM, BMP.
#ifndef VEDROLUX_TOOLS_CDT_PICTUREFILES_H
#define VEDROLUX_TOOLS_CDT_PICTUREFILES_H

#include <string>

#include "pictures/Picture.h"

namespace cdt {

// The file name's extension in lower case, empty when it has none.
std::string LowerExtension(const std::string& path);

// A picture by its extension: sources::PictureExtensions.
bool IsPictureFile(const std::string& path);

// Reads the picture's rows into `sink`. False with "PATH: reason", also
// for a file of another kind.
bool ReadPictureFile(const std::string& path, pictures::PictureSink* sink, std::string* error);

}  // namespace cdt

#endif
