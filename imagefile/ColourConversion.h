// YCrCb to RGB for one pixel, inline so that the writers' per-pixel loops
// carry no call; BmpWriter::YCrCbToRGB is the same conversion out of line.
#ifndef VEDROLUX_IMAGEFILE_COLOURCONVERSION_H
#define VEDROLUX_IMAGEFILE_COLOURCONVERSION_H

#include <stdint.h>

namespace colourconversion {

// The two products of the green formula for each chroma byte: cr x 0.51 and
// cb x 0.19, cr and cb being the byte less 128 over 128, each the one rounded
// double product. They are made once, alone, and stored, so that no compiler
// setting can fuse a product with the subtraction that uses it: a fused
// multiply-add skips the product's rounding and moves some results by one.
// Filled during static initialisation.
extern double greenCrTerm[256];
extern double greenCbTerm[256];
// Y / 255.0 for each luminance byte, the one rounded double quotient: the
// same value as the division, without its cost in every pixel.
extern double luminanceTerm[256];

// Above 255 gives 255, below 0 gives 0, otherwise truncated toward zero.
// Truncating first and clipping the integer gives the same byte for every
// value the conversion produces (all lie between -256 and 512), and the two
// limits become masks: noisy pictures cost no mispredicted branches, where
// compilers turn comparisons of doubles into jumps.
inline uint8_t ClipToByte(double value) {
    int clipped = static_cast<int>(value);
    // Below 0: the sign fills the mask and clears every bit.
    clipped &= ~(clipped >> 31);
    // Above 255: 255 - clipped is negative and sets every bit.
    clipped |= (255 - clipped) >> 31;
    return static_cast<uint8_t>(clipped);
}

// Every step is one rounded double operation in this order: with the final
// truncation another order moves some results by one. The chroma scaling is
// exact (a power of two times a small integer), so a compiler that fuses it
// with the sum after it changes nothing; the products that are not exact,
// and the luminance quotient, come from the tables above.
inline void YCrCbToRGB(uint8_t y, uint8_t cr, uint8_t cb, uint8_t& r, uint8_t& g, uint8_t& b) {
    // Luminance is scaled by 1/255, chroma by 1/128.
    const double yy = luminanceTerm[y];
    const double crr = (static_cast<int>(cr) - 128) * 0.0078125;
    const double cbb = (static_cast<int>(cb) - 128) * 0.0078125;
    const double red = (yy + crr) * 255.0;
    const double green = ((yy - greenCrTerm[cr]) - greenCbTerm[cb]) * 255.0;
    const double blue = (yy + cbb) * 255.0;
    r = ClipToByte(red);
    g = ClipToByte(green);
    b = ClipToByte(blue);
}

}  // namespace colourconversion

#endif
