// YCrCb to RGB as the camera's samples are meant to be read.
#include "imagefile/ColourConversion.h"

#include "imagefile/BmpWriter.h"

namespace colourconversion {

double greenCrTerm[256];
double greenCbTerm[256];
double luminanceTerm[256];

}  // namespace colourconversion

namespace {

// Fills the tables before any code of the object runs. Each product and
// quotient stands alone: nothing is added to it here.
struct ConversionTerms {
    ConversionTerms() {
        for (int byte = 0; byte < 256; ++byte) {
            const double chroma = (byte - 128) * 0.0078125;
            colourconversion::greenCrTerm[byte] = chroma * 0.51;
            colourconversion::greenCbTerm[byte] = chroma * 0.19;
            colourconversion::luminanceTerm[byte] = byte / 255.0;
        }
    }
};

const ConversionTerms CONVERSION_TERMS;

}  // namespace

void BmpWriter::YCrCbToRGB(uint8_t y, uint8_t cr, uint8_t cb, uint8_t& r, uint8_t& g, uint8_t& b) {
    colourconversion::YCrCbToRGB(y, cr, cb, r, g, b);
}
