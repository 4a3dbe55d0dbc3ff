// YCrCb to RGB as the camera's samples are meant to be read.
#include "imagefile/ColourConversion.h"

#include "imagefile/BmpWriter.h"

void BmpWriter::YCrCbToRGB(uint8_t y, uint8_t cr, uint8_t cb, uint8_t& r, uint8_t& g, uint8_t& b) {
    colourconversion::YCrCbToRGB(y, cr, cb, r, g, b);
}
