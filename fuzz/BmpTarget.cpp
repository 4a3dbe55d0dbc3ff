// fuzz_bmp: the BMP reader on any file.
#include "fuzz/PictureTarget.h"
#include "pictures/BmpReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::ReadPictureInput(pictures::ReadBmp, ".bmp", data, size);
    return 0;
}
