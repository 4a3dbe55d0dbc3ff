// fuzz_exif: the EXIF orientation reader on any APP1 body, in memory of
// exactly its size so that a read past it is caught; what it gives is 1 to
// 8, and turning a small asymmetric picture by it keeps every pixel.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/FuzzFiles.h"
#include "pictures/ExifOrientation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> exact(data, data + size);
    const int orientation = pictures::ExifOrientation(exact.data(), exact.size());
    if (orientation < 1 || orientation > 8) fuzzing::Broken("an orientation outside 1 to 8");
    pictures::RgbPicture stored;
    stored.width = 3;
    stored.height = 2;
    for (uint8_t i = 0; i < 6; ++i) stored.rgb.insert(stored.rgb.end(), {i, 0, 0});
    const pictures::RgbPicture seen = pictures::Oriented(stored, orientation);
    if (seen.width * seen.height != 6) fuzzing::Broken("the turned picture lost its pixels");
    unsigned sum = 0;
    for (size_t i = 0; i < seen.rgb.size(); i += 3) sum |= 1u << seen.rgb[i];
    if (sum != 0x3F) fuzzing::Broken("a pixel was lost or repeated in turning");
    return 0;
}
