// The PNG and JPEG readers and the PNG writer of a build without libpng and
// libjpeg: each refuses with one line naming the file, so that callers need
// not know which build they are in.
#include "pictures/Codecs.h"
#include "pictures/JpegReader.h"
#include "pictures/PngReader.h"
#include "pictures/PngWriter.h"

namespace pictures {

namespace {

bool RefuseToRead(const std::string& path, std::string* error) {
    *error = path +
             ": this build reads no PNG or JPEG pictures (built without libpng "
             "and libjpeg)";
    return false;
}

}  // namespace

bool PngAndJpegBuilt() { return false; }

bool ReadPng(const std::string& path, PictureSink*, std::string* error) {
    return RefuseToRead(path, error);
}

bool ReadJpeg(const std::string& path, PictureSink*, std::string* error) {
    return RefuseToRead(path, error);
}

bool EncodePng(const uint8_t*, int32_t, int32_t, int, std::vector<uint8_t>*, std::string* error) {
    *error = "this build writes no PNG pictures (built without libpng)";
    return false;
}

bool WritePngFile(const std::string& path, const uint8_t*, int32_t, int32_t, int,
                  std::string* error) {
    *error = path + ": this build writes no PNG pictures (built without libpng)";
    return false;
}

}  // namespace pictures
