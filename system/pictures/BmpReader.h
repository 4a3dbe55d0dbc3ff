// BMP pictures, read without any library: uncompressed 24-bit colour and
// 8-bit with a palette (grey or not), rows bottom-up or top-down, so that
// the object's own files (LAYER_H.BMP) and most tools' BMPs go back in.
#ifndef VEDROLUX_PICTURES_BMPREADER_H
#define VEDROLUX_PICTURES_BMPREADER_H

#include <string>

#include "pictures/Picture.h"

namespace pictures {

// Reads the picture's rows into `sink`, top first. False with "PATH:
// reason" when the file is missing, is another kind of picture, is not an
// uncompressed BMP of 24 or 8 bits a pixel with an information header of
// 40 bytes or more, is over CheckPictureSize's limits (told before any
// pixel is allocated for) or ends before its last row.
bool ReadBmp(const std::string& path, PictureSink* sink, std::string* error);

}  // namespace pictures

#endif
