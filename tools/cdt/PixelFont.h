// A 3 x 5 pixel font, enough for the pictures' labels: digits, the
// capitals of "CHANNEL", "BIT", "Y" and of the detection legend ("TARGET
// FOUND", "MISSED", "FALSE POSITIVE", "IGNORED"), "r" and "b" of Cr and Cb,
// '-', ',' and the space.
#ifndef VEDROLUX_TOOLS_CDT_PIXELFONT_H
#define VEDROLUX_TOOLS_CDT_PIXELFONT_H

#include <cstdint>
#include <string>

#include "pictures/Picture.h"

namespace cdt {

const int32_t GLYPH_WIDTH = 3;
const int32_t GLYPH_HEIGHT = 5;
// A glyph and the column after it.
const int32_t GLYPH_ADVANCE = GLYPH_WIDTH + 1;

// The width `text` takes at `scale` pixels a font pixel, the last glyph's
// spacing column left out.
int32_t TextWidth(const std::string& text, int32_t scale);

// Draws `text` in white, its top left at (left, top), `scale` pixels a
// font pixel; what is not a glyph's stroke is left as it is. Characters
// the font lacks are drawn as spaces; pixels outside the picture are not
// drawn.
void DrawText(pictures::RgbPicture* picture, int32_t left, int32_t top, const std::string& text,
              int32_t scale);

}  // namespace cdt

#endif
