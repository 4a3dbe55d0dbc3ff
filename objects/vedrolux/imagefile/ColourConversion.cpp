// YCrCb to RGB as the camera's samples are meant to be read.
#include "imagefile/ColourConversion.h"

#include "imagefile/BmpWriter.h"

namespace colourconversion {

Tables tables;

}  // namespace colourconversion

namespace {

// (y + c) x 255.0 truncated: red for Cr, blue for Cb, before clipping.
int TruncatedSum(int luminance, int chroma) {
    const double yy = luminance / 255.0;
    const double c = (chroma - 128) * 0.0078125;
    return static_cast<int>((yy + c) * 255.0);
}

// Fills the tables before any code of the object runs. Each product and
// quotient stands alone: nothing is added to it here.
struct ConversionTerms {
    ConversionTerms() {
        colourconversion::Tables& t = colourconversion::tables;
        for (int byte = 0; byte < 256; ++byte) {
            const double chroma = (byte - 128) * 0.0078125;
            t.greenCr[byte] = chroma * 0.51;
            t.greenCb[byte] = chroma * 0.19;
            t.luminance[byte] = byte / 255.0;
            // A chroma above 128 adds up to 253, below it takes up to 255
            // away: Y 0 and Y 255 leave the sum within 0 to 255.
            const int offset = byte >= 128 ? TruncatedSum(0, byte) : TruncatedSum(255, byte) - 255;
            t.chromaOffset[byte] = static_cast<int16_t>(offset);
        }
        for (int i = 0; i < colourconversion::CLIP_LOW + 512; ++i) {
            const int value = i - colourconversion::CLIP_LOW;
            t.clipped[i] = static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
        }
    }
};

const ConversionTerms CONVERSION_TERMS;

}  // namespace

void BmpWriter::YCrCbToRGB(uint8_t y, uint8_t cr, uint8_t cb, uint8_t& r, uint8_t& g, uint8_t& b) {
    colourconversion::YCrCbToRGB(y, cr, cb, r, g, b);
}
