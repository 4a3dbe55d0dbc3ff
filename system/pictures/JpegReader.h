// JPEG pictures through libjpeg(-turbo), converted to 8-bit RGB.
#ifndef VEDROLUX_PICTURES_JPEGREADER_H
#define VEDROLUX_PICTURES_JPEGREADER_H

#include <string>

#include "pictures/Picture.h"

namespace pictures {

// Reads the picture's rows into `sink`. False with "PATH: reason" (the
// decoder's own words where it has them) when the file is missing, is not
// a JPEG, is truncated or corrupt (the decoder's warnings about damaged data
// count as errors), or has a side over PICTURE_MAX_SIDE. libjpeg prints
// nothing.
bool ReadJpeg(const std::string& path, PictureSink* sink, std::string* error);

}  // namespace pictures

#endif
