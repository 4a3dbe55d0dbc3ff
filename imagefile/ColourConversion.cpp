// YCrCb to RGB as the camera's samples are meant to be read.
#include "imagefile/BmpWriter.h"

namespace {

// Above 255 gives 255, below 0 gives 0, otherwise truncated toward zero.
uint8_t ClipToByte(double value) {
    if (value > 255.0) return 255;
    if (value < 0.0) return 0;
    return static_cast<uint8_t>(value);
}

}  // namespace

void BmpWriter::YCrCbToRGB(uint8_t y, uint8_t cr, uint8_t cb, uint8_t& r, uint8_t& g, uint8_t& b) {
    // Every step is one rounded double operation in this order: with the
    // final truncation another order moves some results by one. The library
    // is built without fused multiply-add for the same reason.
    const double yy = static_cast<int>(y) / 255.0;
    // Chroma is scaled by 1/128, luminance by 1/255.
    const double crr = (static_cast<int>(cr) - 128) * 0.0078125;
    const double cbb = (static_cast<int>(cb) - 128) * 0.0078125;
    const double red = (yy + crr) * 255.0;
    const double green = ((yy - crr * 0.51) - cbb * 0.19) * 255.0;
    const double blue = (yy + cbb) * 255.0;
    r = ClipToByte(red);
    g = ClipToByte(green);
    b = ClipToByte(blue);
}
