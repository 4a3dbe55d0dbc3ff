/*
 * Draws short labels straight into an RGB picture from a small table of bitmaps. DrawText looks up
 * each character's rows with RowsOf and turns every set bit into a square of scale by scale white
 * pixels. TextWidth uses the same advance, so callers can align a label before drawing it.
 */
#include "tools/cdt/PixelFont.h"

#include <cstring>

namespace cdt {

namespace {

struct Glyph {
    char character;
    // A row in the low three bits, the left column the highest; top row first.
    uint8_t rows[GLYPH_HEIGHT];
};

// For example '1' is 2, 6, 2, 2, 7, in bits 010, 110, 010, 010, 111: a stem with a flag at its
// left and a foot.
const Glyph GLYPHS[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'A', {7, 5, 7, 5, 5}}, {'B', {6, 5, 7, 5, 6}},
    {'C', {7, 4, 4, 4, 7}}, {'E', {7, 4, 7, 4, 7}}, {'H', {5, 5, 7, 5, 5}}, {'I', {7, 2, 2, 2, 7}},
    {'L', {4, 4, 4, 4, 7}}, {'N', {7, 5, 5, 5, 5}}, {'T', {7, 2, 2, 2, 2}}, {'b', {4, 4, 7, 5, 7}},
    {'r', {0, 5, 6, 4, 4}}, {'-', {0, 0, 7, 0, 0}}, {',', {0, 0, 0, 2, 4}}, {'D', {6, 5, 5, 5, 6}},
    {'F', {7, 4, 7, 4, 4}}, {'G', {7, 4, 5, 5, 7}}, {'M', {5, 7, 7, 5, 5}}, {'O', {2, 5, 5, 5, 2}},
    {'P', {7, 5, 7, 4, 4}}, {'R', {7, 5, 6, 5, 5}}, {'S', {7, 4, 7, 1, 7}}, {'U', {5, 5, 5, 5, 7}},
    {'V', {5, 5, 5, 5, 2}}, {'Y', {5, 5, 2, 2, 2}},
};

// Null when the table has no such character, as for the space; letter case matters.
const uint8_t* RowsOf(char character) {
    for (const Glyph& glyph : GLYPHS)
        if (glyph.character == character) return glyph.rows;
    return nullptr;
}

}  // namespace

int32_t TextWidth(const std::string& text, int32_t scale) {
    if (text.empty()) return 0;
    // "255" at scale 1 takes 4 * 3 - 1 = 11 pixels.
    return scale * (GLYPH_ADVANCE * static_cast<int32_t>(text.size()) - 1);
}

void DrawText(pictures::RgbPicture* picture, int32_t left, int32_t top, const std::string& text,
              int32_t scale) {
    for (size_t i = 0; i < text.size(); ++i) {
        const uint8_t* rows = RowsOf(text[i]);
        // The position comes from i, so a skipped character still leaves its gap.
        if (rows == nullptr) continue;
        const int32_t glyphLeft = left + scale * GLYPH_ADVANCE * static_cast<int32_t>(i);
        for (int32_t row = 0; row < GLYPH_HEIGHT; ++row)
            for (int32_t column = 0; column < GLYPH_WIDTH; ++column) {
                // 4 is the left column's bit; shifting it right walks the columns.
                if (!(rows[row] & (4 >> column))) continue;
                for (int32_t dy = 0; dy < scale; ++dy)
                    for (int32_t dx = 0; dx < scale; ++dx) {
                        const int32_t x = glyphLeft + scale * column + dx;
                        const int32_t y = top + scale * row + dy;
                        // Clipping is per pixel, so a label across the border keeps its visible
                        // part.
                        if (x < 0 || y < 0 || x >= picture->width || y >= picture->height) continue;
                        std::memset(picture->Pixel(x, y), 255, 3);
                    }
            }
    }
}

}  // namespace cdt
