// fuzz_jpeg: the JPEG reader (libjpeg behind it) on any file.
#include "fuzz/PictureTarget.h"
#include "pictures/JpegReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::ReadPictureInput(pictures::ReadJpeg, ".jpg", data, size);
    return 0;
}
