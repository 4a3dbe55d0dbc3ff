// Binary PPM and PGM pictures (P6 and P5, whatever they are named, of any
// maxval up to 65535), read without any library.
#ifndef VEDROLUX_PICTURES_PPMREADER_H
#define VEDROLUX_PICTURES_PPMREADER_H

#include <string>

#include "pictures/Picture.h"

namespace pictures {

// Reads the picture's rows into `sink`, samples scaled to 0 to 255 and
// rounded to nearest, a grey one's in all three channels. False with "PATH:
// reason" when the file is missing, is another kind of picture, is not P6
// or P5 with maxval 1 to 65535, is over CheckPictureSize's limits or ends
// before its last row.
bool ReadPpm(const std::string& path, PictureSink* sink, std::string* error);

}  // namespace pictures

#endif
