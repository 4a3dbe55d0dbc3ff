// YCrCb to RGB for one pixel, inline so that the writers' per-pixel loops
// carry no call; BmpWriter::YCrCbToRGB is the same conversion out of line.
// A pixel is converted in integers alone, from tables made once: a robot's
// CPU may have no floating-point unit.
#ifndef VEDROLUX_IMAGEFILE_COLOURCONVERSION_H
#define VEDROLUX_IMAGEFILE_COLOURCONVERSION_H

#include <stddef.h>
#include <stdint.h>

namespace colourconversion {

// The clipped bytes are kept for each integer from -CLIP_LOW to 511: every
// value the conversion truncates to lies in that range (-255 to 508).
const int CLIP_LOW = 256;

// Green's terms are in units of 2^-GREEN_FRACTION_BITS.
const int GREEN_FRACTION_BITS = 16;

// The pairs of Cr and Cb for which the exact green is a whole number for
// every Y: 2601 (Cr - 128) + 969 (Cb - 128) a multiple of 2560. Each Cr has
// at most one such Cb, as 969 is prime to 2560; 27 Cr have one.
const int GREEN_WHOLE_PAIRS = 27;

// The conversion's tables in one block, so that a loop over pixels holds one
// address for all of them. Filled during static initialisation: 4 864 bytes.
//
// The exact green, Y - (13005 (Cr - 128) + 4845 (Cb - 128)) / 12800, is a
// whole number or at least 1/2560 from one (13005 and 4845 are 5 x 2601 and
// 5 x 969), and the doubles of the formula come within far less than that
// of it: where it is not whole, the truncated doubles are its whole part.
// Where it is whole, the doubles give it or just below it, which the
// truncation takes one lower: only the doubles themselves tell which.
struct Tables {
    // Green's chroma part plus CLIP_LOW, for each Cr byte
    // CLIP_LOW - 13005 (Cr - 128) / 12800 and for each Cb byte
    // -4845 (Cb - 128) / 12800, each to the nearest 2^-16 (the sum within a
    // unit of the exact sum, so its whole part is the exact one's where that
    // is not whole; where it is, the sum is exact); added modulo 2^32.
    uint32_t greenCr[256];
    uint32_t greenCb[256];
    // Each Cr's whole pair: its Cb and its number, 0 to 26 (a Cr with none
    // has Cb 0 and number 27). Bit p of fallsBelow[Y] is set where the
    // doubles fall below the whole green at Y for pair p.
    uint8_t wholeCb[256];
    uint8_t wholePair[256];
    uint32_t fallsBelow[256];
    // What a chroma byte adds to Y in red (Cr) or blue (Cb) before clipping,
    // plus CLIP_LOW. (y + c) x 255.0 is Y + 255 (C - 128) / 128 to far less
    // than 1/128, the least distance of that sum from a whole number where
    // it is not one; where it is one, the doubles give it exactly (C 128:
    // y x 255.0 is Y again for every Y; C 0: at most 0). So the clipped
    // result is that of Y plus floor(255 (C - 128) / 128), which C alone
    // decides.
    uint16_t chromaIndex[256];
    // Each truncated value's byte, 0 below 0 and 255 above 255: index
    // CLIP_LOW + value.
    uint8_t clipped[CLIP_LOW + 512];
};

extern Tables tables;

// Truncating first and clipping the integer gives the same byte for every
// value the conversion produces: below 0 the truncation is at most 0, above
// 255 at least 255. Red and blue come from their chroma's offset to Y, green
// from the whole part of its two terms' sum, one lower where the pair is
// whole and the doubles fall below.
inline void YCrCbToRGB(uint8_t y, uint8_t cr, uint8_t cb, uint8_t& r, uint8_t& g, uint8_t& b) {
    // Indices as wide as an address: no widening in every pixel. A shift by
    // the pair's number rather than by Y keeps Y free for the indices.
    const Tables& t = tables;
    const ptrdiff_t luminance = y;
    ptrdiff_t green = static_cast<ptrdiff_t>((t.greenCr[cr] + t.greenCb[cb]) >> GREEN_FRACTION_BITS);
    if (cb == t.wholeCb[cr]) green -= (t.fallsBelow[y] >> t.wholePair[cr]) & 1;
    r = t.clipped[luminance + t.chromaIndex[cr]];
    g = t.clipped[luminance + green];
    b = t.clipped[luminance + t.chromaIndex[cb]];
}

}  // namespace colourconversion

#endif
