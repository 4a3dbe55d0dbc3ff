/*
 * Draws colour tables as one picture and lists the same ranges as text. TablePicture fills the
 * whole canvas with the gap colour first, then works down the channels, letting DrawLabels write
 * the title and axis labels and DrawPanel paint each luminance entry. Every position comes from
 * the layout constants below, so the canvas size, the labels and the panels move together when one
 * of them changes. The picture and the listing both ask Holds whether an entry detects anything,
 * which keeps them in agreement on empty entries.
 */
#include "tools/cdt/TableView.h"

#include <cstdio>

#include "imagefile/ColourConversion.h"
#include "tools/cdt/PixelFont.h"

namespace cdt {

namespace {

const int32_t PANEL = 64;
// The 256 levels must divide evenly by PANEL, or the last pixels would not end at level 255; 64
// pixels give 4 levels each.
const int32_t LEVELS_PER_PIXEL = 256 / PANEL;
const int32_t GAP = 4;
const int32_t COLUMNS = 8;
const int32_t ROWS = rig::sensor::COLOR_TABLE_ENTRIES / COLUMNS;
// Above each channel its title, twice the font's size; left of the first
// column Cb's labels, below the last row Cr's.
const int32_t TITLE_SCALE = 2;
const int32_t TITLE_TOP = 2;
const int32_t TITLE_HEIGHT = TITLE_TOP + TITLE_SCALE * GLYPH_HEIGHT + 2;
const int32_t CB_LABELS_WIDTH = 16;
const int32_t CR_LABELS_HEIGHT = 2 + GLYPH_HEIGHT + 2;
// The gap after the last column stays in as a right margin: 16 + 8 * 68 = 560 pixels.
const int32_t CHANNEL_WIDTH = CB_LABELS_WIDTH + COLUMNS * (PANEL + GAP);
// Here the gap after the last row is taken off again, since the Cr labels follow it directly: 14 +
// 4 * 68 - 4 + 9 = 291 rows.
const int32_t CHANNEL_HEIGHT = TITLE_HEIGHT + ROWS * (PANEL + GAP) - GAP + CR_LABELS_HEIGHT;
// Between channels, a band of this many rows in the gap colour.
const int32_t CHANNEL_SPACING = 12;
const uint8_t GAP_GREY = 40;
// Colours outside the box, in 256ths.
const int DIM = 90;

void SetPixel(pictures::RgbPicture* picture, int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b) {
    uint8_t* rgb = picture->Pixel(x, y);
    rgb[0] = r;
    rgb[1] = g;
    rgb[2] = b;
}

// "CHANNEL 0, BIT 2" above the channel whose top is `top`; Cb's 255, name
// and 0 beside every row's first panel, top to bottom; Cr's 0, name and
// 255 under every panel of the last row, left to right.
void DrawLabels(pictures::RgbPicture* picture, int32_t top, int index, int bit) {
    DrawText(picture, CB_LABELS_WIDTH, top + TITLE_TOP,
             "CHANNEL " + std::to_string(index) + ", BIT " + std::to_string(bit), TITLE_SCALE);
    // Cb's labels are right-aligned to end two pixels before the panels. "255" is 11 pixels wide
    // at scale 1, so it starts at column 3.
    const int32_t right = CB_LABELS_WIDTH - 2;
    for (int32_t row = 0; row < ROWS; ++row) {
        const int32_t panelTop = top + TITLE_HEIGHT + row * (PANEL + GAP);
        DrawText(picture, right - TextWidth("255", 1), panelTop, "255", 1);
        DrawText(picture, right - TextWidth("Cb", 1), panelTop + (PANEL - GLYPH_HEIGHT) / 2, "Cb",
                 1);
        DrawText(picture, right - TextWidth("0", 1), panelTop + PANEL - GLYPH_HEIGHT, "0", 1);
    }
    // The labels start two rows below the last panel, at top + 284, and their five rows leave two
    // more before the channel's end at 291.
    const int32_t labelTop = top + TITLE_HEIGHT + ROWS * (PANEL + GAP) - GAP + 2;
    for (int32_t column = 0; column < COLUMNS; ++column) {
        const int32_t left = CB_LABELS_WIDTH + column * (PANEL + GAP);
        DrawText(picture, left, labelTop, "0", 1);
        DrawText(picture, left + (PANEL - TextWidth("Cr", 1)) / 2, labelTop, "Cr", 1);
        DrawText(picture, left + PANEL - TextWidth("255", 1), labelTop, "255", 1);
    }
}

// A minimum above its maximum in either component makes the whole entry empty. Equal bounds still
// hold one level, so the comparisons must not be strict.
bool Holds(const uint8_t* entry) {
    return entry[rig::sensor::ENTRY_CR_MIN] <= entry[rig::sensor::ENTRY_CR_MAX] &&
           entry[rig::sensor::ENTRY_CB_MIN] <= entry[rig::sensor::ENTRY_CB_MAX];
}

void DrawPanel(pictures::RgbPicture* picture, int32_t left, int32_t top, int n, const uint8_t* entry) {
    // The middle luminance of the entry colours its panel: entry 6 covers 48 to 55 and is drawn
    // with 6 * 8 + 4 = 52.
    const uint8_t y = static_cast<uint8_t>(n * rig::sensor::COLOR_TABLE_LEVELS_PER_ENTRY +
                                           rig::sensor::COLOR_TABLE_LEVELS_PER_ENTRY / 2);
    const bool holds = Holds(entry);
    for (int32_t py = 0; py < PANEL; ++py) {
        // Cb grows upward.
        const int cbLow = (PANEL - 1 - py) * LEVELS_PER_PIXEL;
        // The top row, py 0, covers Cb 252 to 255 and the bottom row, py 63, covers 0 to 3.
        const int cbHigh = cbLow + LEVELS_PER_PIXEL - 1;
        for (int32_t px = 0; px < PANEL; ++px) {
            const int crLow = px * LEVELS_PER_PIXEL;
            const int crHigh = crLow + LEVELS_PER_PIXEL - 1;
            uint8_t r, g, b;
            // The colour is taken from the middle of the pixel's four levels; the highest is 252 +
            // 2 = 254, so the casts lose nothing.
            colourconversion::YCrCbToRGB(y, static_cast<uint8_t>(crLow + LEVELS_PER_PIXEL / 2),
                                         static_cast<uint8_t>(cbLow + LEVELS_PER_PIXEL / 2), r, g,
                                         b);
            // A pixel is inside when its levels meet the box.
            const bool inside = holds && crHigh >= entry[rig::sensor::ENTRY_CR_MIN] &&
                                crLow <= entry[rig::sensor::ENTRY_CR_MAX] &&
                                cbHigh >= entry[rig::sensor::ENTRY_CB_MIN] &&
                                cbLow <= entry[rig::sensor::ENTRY_CB_MAX];
            // An inside pixel is on the outline when its levels reach or pass a bound. With Cr min
            // 130, pixel 32 (128 to 131) is inside and on the edge, while pixel 33 (132 to 135) is
            // no longer on that side's edge. A box only a pixel or two wide is therefore all
            // white, and stays visible.
            const bool edge = inside && (crLow <= entry[rig::sensor::ENTRY_CR_MIN] ||
                                         crHigh >= entry[rig::sensor::ENTRY_CR_MAX] ||
                                         cbLow <= entry[rig::sensor::ENTRY_CB_MIN] ||
                                         cbHigh >= entry[rig::sensor::ENTRY_CB_MAX]);
            if (edge) {
                r = g = b = 255;
            } else if (!inside) {
                // The product is computed as int, so it does not overflow a byte before the
                // division: 200 * 90 / 256 gives 70.
                r = static_cast<uint8_t>(r * DIM / 256);
                g = static_cast<uint8_t>(g * DIM / 256);
                b = static_cast<uint8_t>(b * DIM / 256);
            }
            SetPixel(picture, left + px, top + py, r, g, b);
        }
    }
    // Each panel says its luminance range, as the listing does: "Y 48-55".
    const int low = n * rig::sensor::COLOR_TABLE_LEVELS_PER_ENTRY;
    // The text must come after the pixel loop, which would paint over it.
    DrawText(picture, left + 2, top + 2,
             "Y " + std::to_string(low) + "-" +
                 std::to_string(low + rig::sensor::COLOR_TABLE_LEVELS_PER_ENTRY - 1),
             1);
}

std::string Range(int low, int high) { return std::to_string(low) + "-" + std::to_string(high); }

}  // namespace

pictures::RgbPicture TablePicture(const std::vector<rig::sensor::CdtChannelRecord>& channels) {
    pictures::RgbPicture picture;
    const int32_t count = static_cast<int32_t>(channels.size());
    picture.width = CHANNEL_WIDTH;
    // Spacing goes only between channels: two take 2 * 291 + 12 = 594 rows. With no channel the
    // height would come out as -12, hence the header's demand for at least one.
    picture.height = count * CHANNEL_HEIGHT + (count - 1) * CHANNEL_SPACING;
    // The cast comes before the multiplication so that the byte count is computed as size_t. What
    // no panel or text covers keeps this grey.
    picture.rgb.assign(3 * static_cast<size_t>(picture.width) * picture.height, GAP_GREY);
    for (int32_t c = 0; c < count; ++c) {
        const int32_t top = c * (CHANNEL_HEIGHT + CHANNEL_SPACING);
        // The number in the title is the position in `channels`, the same one TableListing prints.
        DrawLabels(&picture, top, c, channels[c].channel.bit);
        for (int n = 0; n < rig::sensor::COLOR_TABLE_ENTRIES; ++n) {
            // Entries run along a row before moving down: entry 13 is in column 5 of row 1, at
            // left 16 + 5 * 68 = 356 and 14 + 68 = 82 rows below the channel's top.
            const int32_t left = CB_LABELS_WIDTH + (n % COLUMNS) * (PANEL + GAP);
            const int32_t panelTop = top + TITLE_HEIGHT + (n / COLUMNS) * (PANEL + GAP);
            DrawPanel(&picture, left, panelTop, n, channels[c].channel.entries[n]);
        }
    }
    return picture;
}

std::string TableListing(const std::vector<rig::sensor::CdtChannelRecord>& channels) {
    std::string text;
    for (size_t c = 0; c < channels.size(); ++c) {
        char line[128];
        // A channel learnt from pictures names no sensor (the record's -1).
        if (channels[c].sensor == PRIMITIVE_ID_UNDEF)
            std::snprintf(line, sizeof line, "channel %zu: bit %d, no sensor named\n", c,
                          channels[c].channel.bit);
        else
            std::snprintf(line, sizeof line, "channel %zu: bit %d, sensor %d\n", c,
                          channels[c].channel.bit, static_cast<int>(channels[c].sensor));
        text += line;
        text += "entry  Y        Cr        Cb\n";
        for (int n = 0; n < rig::sensor::COLOR_TABLE_ENTRIES; ++n) {
            const uint8_t* entry = channels[c].channel.entries[n];
            const int low = n * rig::sensor::COLOR_TABLE_LEVELS_PER_ENTRY;
            const std::string y = Range(low, low + rig::sensor::COLOR_TABLE_LEVELS_PER_ENTRY - 1);
            if (Holds(entry)) {
                // The strings Range returns live until the whole call ends, so their c_str()
                // pointers stay valid while snprintf reads them.
                std::snprintf(line, sizeof line, "%5d  %-8s %-9s %s\n", n, y.c_str(),
                              Range(entry[0], entry[1]).c_str(), Range(entry[2], entry[3]).c_str());
            } else {
                std::snprintf(line, sizeof line, "%5d  %-8s nothing\n", n, y.c_str());
            }
            text += line;
        }
    }
    return text;
}

}  // namespace cdt
