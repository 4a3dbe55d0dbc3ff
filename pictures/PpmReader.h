// Binary PPM pictures (P6, maxval 255), read without any library.
#ifndef VEDROLUX_PICTURES_PPMREADER_H
#define VEDROLUX_PICTURES_PPMREADER_H

#include <string>

#include "pictures/Picture.h"

namespace pictures {

// Reads the picture's rows into `sink`. False with "PATH: reason" when the
// file is missing, is not a P6 picture with maxval 255, has a side over
// PICTURE_MAX_SIDE or ends before its last row.
bool ReadPpm(const std::string& path, PictureSink* sink, std::string* error);

}  // namespace pictures

#endif
