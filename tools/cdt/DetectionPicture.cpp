/*
 * Draws what a colour channel detects in a marked frame and can set a legend under the result.
 * DetectionPicture converts each LAYER_M sample back to RGB, asks Detects for the channel's
 * verdict, blends in a tint chosen from verdict and mark, and writes the sample as a square block.
 * WithDetectionLegend works on a finished picture and returns a larger copy, so the two calls stay
 * independent. Both take their colours from the same constants, which keeps the legend in step
 * with the tints.
 */
#include "tools/cdt/DetectionPicture.h"

#include <algorithm>

#include "imagefile/ColourConversion.h"
#include "tools/cdt/Measure.h"
#include "tools/cdt/PixelFont.h"

namespace cdt {

namespace {

const uint8_t FOUND[3] = {0, 255, 0};
const uint8_t MISSED[3] = {255, 0, 255};
const uint8_t FALSE_FOUND[3] = {255, 0, 0};
// The ignored swatch: a mid grey, as an ignored sample is drawn grey.
const uint8_t IGNORED[3] = {128, 128, 128};

// The legend: rows of a swatch and its name at twice the font's size.
const int32_t LEGEND_SCALE = 2;
const int32_t LEGEND_MARGIN = 4;
const int32_t SWATCH = LEGEND_SCALE * GLYPH_HEIGHT;
// One legend row's pitch: the swatch plus the gap below it, so the last row also leaves a margin
// at the picture's bottom edge.
const int32_t LEGEND_ROW = SWATCH + LEGEND_MARGIN;
const uint8_t LEGEND_GREY = 40;

// Points at the constant colour arrays above and at string literals; it owns nothing.
struct LegendEntry {
    const uint8_t* colour;
    const char* name;
};
const LegendEntry LEGEND[] = {{FOUND, "TARGET FOUND"},
                              {MISSED, "TARGET MISSED"},
                              {FALSE_FOUND, "FALSE POSITIVE"},
                              {IGNORED, "IGNORED"}};

}  // namespace

pictures::RgbPicture DetectionPicture(const MarkedFrame& frame,
                                      const rig::sensor::ColorChannel& channel) {
    pictures::RgbPicture picture;
    picture.width = DETECTION_SCALE * frame.width;
    picture.height = DETECTION_SCALE * frame.height;
    // The cast widens the product before the multiplication, so a large picture's byte count is
    // not computed in 32 bits.
    picture.rgb.assign(3 * static_cast<size_t>(picture.width) * picture.height, 0);
    for (int32_t y = 0; y < frame.height; ++y) {
        for (int32_t x = 0; x < frame.width; ++x) {
            const size_t i = static_cast<size_t>(y) * frame.width + x;
            uint8_t rgb[3];
            colourconversion::YCrCbToRGB(frame.y[i], frame.cr[i], frame.cb[i], rgb[0], rgb[1],
                                         rgb[2]);
            // Chroma of 128 is neutral, which leaves only the luminance. The detection below still
            // uses the frame's own Cr and Cb, but no tint is chosen for an ignored sample.
            if (frame.marks[i] == MARK_IGNORED)
                colourconversion::YCrCbToRGB(frame.y[i], 128, 128, rgb[0], rgb[1], rgb[2]);
            const bool detected = Detects(channel, frame.y[i], frame.cr[i], frame.cb[i]);
            const uint8_t* tint = nullptr;
            if (frame.marks[i] == MARK_TARGET) tint = detected ? FOUND : MISSED;
            if (frame.marks[i] == MARK_OTHER && detected) tint = FALSE_FOUND;
            // An even blend keeps the sample's brightness visible under the tint: a component of
            // 200 becomes 227 with a tint of 255 and 100 with a tint of 0. The sum is taken as
            // int, so 455 does not wrap before it is halved.
            if (tint != nullptr)
                for (int k = 0; k < 3; ++k) rgb[k] = static_cast<uint8_t>((rgb[k] + tint[k]) / 2);
            for (int32_t dy = 0; dy < DETECTION_SCALE; ++dy)
                for (int32_t dx = 0; dx < DETECTION_SCALE; ++dx) {
                    uint8_t* pixel =
                        picture.Pixel(DETECTION_SCALE * x + dx, DETECTION_SCALE * y + dy);
                    pixel[0] = rgb[0];
                    pixel[1] = rgb[1];
                    pixel[2] = rgb[2];
                }
        }
    }
    return picture;
}

pictures::RgbPicture WithDetectionLegend(const pictures::RgbPicture& picture) {
    const int32_t entries = static_cast<int32_t>(sizeof LEGEND / sizeof LEGEND[0]);
    int32_t legendWidth = 0;
    // The widest name decides the legend's width, with a margin before the swatch, between swatch
    // and name, and after the name.
    for (const LegendEntry& entry : LEGEND)
        legendWidth =
            std::max(legendWidth, LEGEND_MARGIN + SWATCH + LEGEND_MARGIN +
                                      TextWidth(entry.name, LEGEND_SCALE) + LEGEND_MARGIN);
    pictures::RgbPicture shown;
    shown.width = std::max(picture.width, legendWidth);
    shown.height = picture.height + LEGEND_MARGIN + entries * LEGEND_ROW;
    // Filling everything with the grey first also covers the strip to the right of a picture
    // narrower than the legend.
    shown.rgb.assign(3 * static_cast<size_t>(shown.width) * shown.height, LEGEND_GREY);
    // Copied row by row because the two pictures may differ in width, so their rows need not start
    // at the same offsets.
    for (int32_t y = 0; y < picture.height; ++y)
        std::copy(picture.Pixel(0, y), picture.Pixel(0, y) + 3 * picture.width, shown.Pixel(0, y));
    for (int32_t n = 0; n < entries; ++n) {
        const int32_t top = picture.height + LEGEND_MARGIN + n * LEGEND_ROW;
        for (int32_t y = 0; y < SWATCH; ++y)
            for (int32_t x = 0; x < SWATCH; ++x)
                std::copy(LEGEND[n].colour, LEGEND[n].colour + 3,
                          shown.Pixel(LEGEND_MARGIN + x, top + y));
        DrawText(&shown, LEGEND_MARGIN + SWATCH + LEGEND_MARGIN, top, LEGEND[n].name, LEGEND_SCALE);
    }
    return shown;
}

}  // namespace cdt
