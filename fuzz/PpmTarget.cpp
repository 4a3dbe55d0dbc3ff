// fuzz_ppm: the PPM reader on any file.
#include "fuzz/PictureTarget.h"
#include "pictures/PpmReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::ReadPictureInput(pictures::ReadPpm, ".ppm", data, size);
    return 0;
}
