// YCrCb to RGB for one pixel, inline so that the writers' per-pixel loops
// carry no call; BmpWriter::YCrCbToRGB is the same conversion out of line.
#ifndef VEDROLUX_IMAGEFILE_COLOURCONVERSION_H
#define VEDROLUX_IMAGEFILE_COLOURCONVERSION_H

#include <stddef.h>
#include <stdint.h>

namespace colourconversion {

// The clipped bytes are kept for each integer from -CLIP_LOW to 511: every
// value the conversion truncates to lies in that range (-255 to 508).
const int CLIP_LOW = 256;

// The conversion's tables in one block, so that a loop over pixels holds one
// address for all of them. Filled during static initialisation.
struct Tables {
    // Y / 255.0 for each luminance byte, the one rounded double quotient: the
    // same value as the division, without its cost in every pixel.
    double luminance[256];
    // The two products of the green formula for each chroma byte: cr x 0.51
    // and cb x 0.19, cr and cb being the byte less 128 over 128, each the one
    // rounded double product. Made once, alone, and stored, so that no
    // compiler setting can fuse a product with the subtraction that uses it:
    // a fused multiply-add skips the product's rounding and moves some
    // results by one.
    double greenCr[256];
    double greenCb[256];
    // What a chroma byte adds to Y in red (Cr) or blue (Cb) before clipping.
    // (y + c) x 255.0 is Y + 255 (C - 128) / 128 to far less than 1/128,
    // the least distance of that sum from a whole number where it is not
    // one; where it is one, the doubles give it exactly (C 128: y x 255.0
    // is Y again for every Y; C 0: at most 0). So the clipped result is that
    // of Y plus a whole number C alone decides, taken here from the formula
    // itself at a Y where it does not clip.
    int16_t chromaOffset[256];
    // Each truncated value's byte, 0 below 0 and 255 above 255: index
    // CLIP_LOW + value.
    uint8_t clipped[CLIP_LOW + 512];
};

extern Tables tables;

// Every step of green is one rounded double operation in this order: with
// the final truncation another order moves some results by one. Truncating
// first and clipping the integer gives the same byte for every value the
// conversion produces: below 0 the truncation is at most 0, above 255 at
// least 255. Red and blue come from their chroma's offset to Y.
inline void YCrCbToRGB(uint8_t y, uint8_t cr, uint8_t cb, uint8_t& r, uint8_t& g, uint8_t& b) {
    // Indices as wide as an address: no widening in every pixel.
    const Tables& t = tables;
    const double green = ((t.luminance[y] - t.greenCr[cr]) - t.greenCb[cb]) * 255.0;
    const ptrdiff_t luminance = y;
    r = t.clipped[CLIP_LOW + luminance + t.chromaOffset[cr]];
    g = t.clipped[CLIP_LOW + static_cast<ptrdiff_t>(green)];
    b = t.clipped[CLIP_LOW + luminance + t.chromaOffset[cb]];
}

}  // namespace colourconversion

#endif
