// PNG pictures through libpng: any bit depth and colour type, converted to
// 8-bit RGB (alpha dropped, grey and palette expanded).
#ifndef VEDROLUX_PICTURES_PNGREADER_H
#define VEDROLUX_PICTURES_PNGREADER_H

#include <string>

#include "pictures/Picture.h"

namespace pictures {

// Reads the picture's rows into `sink`. False with "PATH: reason" (the
// decoder's own words where it has them) when the file is missing, is not
// a PNG, is truncated or corrupt, or has a side over PICTURE_MAX_SIDE.
// libpng prints nothing.
bool ReadPng(const std::string& path, PictureSink* sink, std::string* error);

}  // namespace pictures

#endif
