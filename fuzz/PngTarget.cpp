// fuzz_png: the PNG reader (libpng behind it) on any file.
#include "fuzz/PictureTarget.h"
#include "pictures/PngReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::ReadPictureInput(pictures::ReadPng, ".png", data, size);
    return 0;
}
