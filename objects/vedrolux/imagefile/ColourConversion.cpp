// YCrCb to RGB as the camera's samples are meant to be read.
#include "imagefile/ColourConversion.h"

#include "imagefile/BmpWriter.h"

namespace colourconversion {

Tables tables;

}  // namespace colourconversion

namespace {

// floor(numerator / denominator) for a positive denominator, with no
// negative operand (whose quotient's rounding C++98 leaves open): the
// numerator is at least -LOWEST.
const int32_t LOWEST = 1 << 28;
int32_t FloorDivide(int32_t numerator, int32_t denominator) {
    const int32_t lifted = (LOWEST / denominator + 1) * denominator;
    return (numerator + lifted) / denominator - lifted / denominator;
}

// n / 10 to the nearest whole number (none is a half).
int32_t RoundTenths(int32_t n) { return FloorDivide(2 * n + 10, 20); }

// Whether the plain formula's doubles give green below `whole` at Y, Cr and
// Cb: ((Y / 255.0 - cr x 0.51) - cb x 0.19) x 255.0 truncated, each step one
// rounded double operation in this order. Each product is stored on its own
// (volatile), so that no compiler setting can fuse it with the subtraction
// that uses it: a fused multiply-add skips the product's rounding and moves
// some results by one. Only initialisation calls it.
bool GreenFallsBelow(int y, int cr, int cb, int whole) {
    volatile double luminance = y / 255.0;
    volatile double crTerm = ((cr - 128) * 0.0078125) * 0.51;
    volatile double cbTerm = ((cb - 128) * 0.0078125) * 0.19;
    volatile double difference = luminance - crTerm;
    const double green = (difference - cbTerm) * 255.0;
    return static_cast<int>(green) < whole;
}

// Fills the tables before any code of the object runs: in integers but for
// the whole pairs' bits, which only the doubles of the formula give.
struct ConversionTerms {
    ConversionTerms() {
        using colourconversion::CLIP_LOW;
        using colourconversion::GREEN_FRACTION_BITS;
        colourconversion::Tables& t = colourconversion::tables;
        for (int byte = 0; byte < 256; ++byte) {
            const int32_t chroma = byte - 128;
            // 255 / 128 a step of chroma: a chroma above 128 adds up to 253,
            // below it takes up to 255 away.
            t.chromaIndex[byte] = static_cast<uint16_t>(CLIP_LOW + FloorDivide(255 * chroma, 128));
            // 13005 / 12800 and 4845 / 12800 are 66585.6 and 24806.4 units.
            t.greenCr[byte] = static_cast<uint32_t>((CLIP_LOW << GREEN_FRACTION_BITS) +
                                                    RoundTenths(-665856 * chroma));
            t.greenCb[byte] = static_cast<uint32_t>(RoundTenths(-248064 * chroma));
            t.wholeCb[byte] = 0;
            t.wholePair[byte] = colourconversion::GREEN_WHOLE_PAIRS;
            t.fallsBelow[byte] = 0;
        }
        int pairs = 0;
        for (int cr = 0; cr < 256; ++cr) {
            for (int cb = 0; cb < 256 && pairs < colourconversion::GREEN_WHOLE_PAIRS; ++cb) {
                const int32_t numerator = 2601 * (cr - 128) + 969 * (cb - 128);
                if (FloorDivide(numerator, 2560) * 2560 != numerator) continue;
                // The chroma part is this whole number, and the terms' sum holds
                // it exactly: their fractions are tenths that add up to a whole
                // number and neither is a half, so one term is rounded up by
                // what the other is rounded down.
                const int32_t whole = -numerator / 2560;
                t.wholeCb[cr] = static_cast<uint8_t>(cb);
                t.wholePair[cr] = static_cast<uint8_t>(pairs);
                for (int y = 0; y < 256; ++y) {
                    if (GreenFallsBelow(y, cr, cb, y + whole)) t.fallsBelow[y] |= 1u << pairs;
                }
                ++pairs;
            }
        }
        for (int i = 0; i < CLIP_LOW + 512; ++i) {
            const int value = i - CLIP_LOW;
            t.clipped[i] = static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
        }
    }
};

const ConversionTerms CONVERSION_TERMS;

}  // namespace

void BmpWriter::YCrCbToRGB(uint8_t y, uint8_t cr, uint8_t cb, uint8_t& r, uint8_t& g, uint8_t& b) {
    colourconversion::YCrCbToRGB(y, cr, cb, r, g, b);
}
