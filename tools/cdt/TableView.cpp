#include "tools/cdt/TableView.h"

#include <cstdio>

#include "imagefile/ColourConversion.h"

namespace cdt {

namespace {

const int32_t PANEL = 64;
const int32_t LEVELS_PER_PIXEL = 256 / PANEL;
const int32_t GAP = 4;
const int32_t COLUMNS = 8;
const int32_t ROWS = host::COLOR_TABLE_ENTRIES / COLUMNS;
const int32_t CHANNEL_WIDTH = GAP + COLUMNS * (PANEL + GAP);
const int32_t CHANNEL_HEIGHT = GAP + ROWS * (PANEL + GAP);
// Between channels, a band of this many rows in the gap colour.
const int32_t CHANNEL_SPACING = 12;
const uint8_t GAP_GREY = 40;
// Colours outside the box, in 256ths.
const int DIM = 90;

// 3 x 5 digits, a row in the low three bits, top row first.
const uint8_t DIGITS[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

void SetPixel(host::RgbPicture* picture, int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b) {
    uint8_t* rgb = picture->Pixel(x, y);
    rgb[0] = r;
    rgb[1] = g;
    rgb[2] = b;
}

void DrawNumber(host::RgbPicture* picture, int32_t left, int32_t top, int number) {
    const std::string digits = std::to_string(number);
    for (size_t d = 0; d < digits.size(); ++d) {
        const uint8_t* glyph = DIGITS[digits[d] - '0'];
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 3; ++column)
                if (glyph[row] & (4 >> column))
                    SetPixel(picture, left + 4 * static_cast<int32_t>(d) + column, top + row, 255,
                             255, 255);
    }
}

bool Holds(const uint8_t* entry) {
    return entry[host::ENTRY_CR_MIN] <= entry[host::ENTRY_CR_MAX] &&
           entry[host::ENTRY_CB_MIN] <= entry[host::ENTRY_CB_MAX];
}

void DrawPanel(host::RgbPicture* picture, int32_t left, int32_t top, int n, const uint8_t* entry) {
    const uint8_t y = static_cast<uint8_t>(n * host::COLOR_TABLE_LEVELS_PER_ENTRY +
                                           host::COLOR_TABLE_LEVELS_PER_ENTRY / 2);
    const bool holds = Holds(entry);
    for (int32_t py = 0; py < PANEL; ++py) {
        // Cb grows upward.
        const int cbLow = (PANEL - 1 - py) * LEVELS_PER_PIXEL;
        const int cbHigh = cbLow + LEVELS_PER_PIXEL - 1;
        for (int32_t px = 0; px < PANEL; ++px) {
            const int crLow = px * LEVELS_PER_PIXEL;
            const int crHigh = crLow + LEVELS_PER_PIXEL - 1;
            uint8_t r, g, b;
            colourconversion::YCrCbToRGB(y, static_cast<uint8_t>(crLow + LEVELS_PER_PIXEL / 2),
                                         static_cast<uint8_t>(cbLow + LEVELS_PER_PIXEL / 2), r, g,
                                         b);
            // A pixel is inside when its levels meet the box.
            const bool inside = holds && crHigh >= entry[host::ENTRY_CR_MIN] &&
                                crLow <= entry[host::ENTRY_CR_MAX] &&
                                cbHigh >= entry[host::ENTRY_CB_MIN] &&
                                cbLow <= entry[host::ENTRY_CB_MAX];
            const bool edge =
                inside &&
                (crLow <= entry[host::ENTRY_CR_MIN] || crHigh >= entry[host::ENTRY_CR_MAX] ||
                 cbLow <= entry[host::ENTRY_CB_MIN] || cbHigh >= entry[host::ENTRY_CB_MAX]);
            if (edge) {
                r = g = b = 255;
            } else if (!inside) {
                r = static_cast<uint8_t>(r * DIM / 256);
                g = static_cast<uint8_t>(g * DIM / 256);
                b = static_cast<uint8_t>(b * DIM / 256);
            }
            SetPixel(picture, left + px, top + py, r, g, b);
        }
    }
    DrawNumber(picture, left + 2, top + 2, n);
}

std::string Range(int low, int high) { return std::to_string(low) + "-" + std::to_string(high); }

}  // namespace

host::RgbPicture TablePicture(const std::vector<host::CdtChannelRecord>& channels) {
    host::RgbPicture picture;
    const int32_t count = static_cast<int32_t>(channels.size());
    picture.width = CHANNEL_WIDTH;
    picture.height = count * CHANNEL_HEIGHT + (count - 1) * CHANNEL_SPACING;
    picture.rgb.assign(3 * static_cast<size_t>(picture.width) * picture.height, GAP_GREY);
    for (int32_t c = 0; c < count; ++c) {
        const int32_t top = c * (CHANNEL_HEIGHT + CHANNEL_SPACING);
        for (int n = 0; n < host::COLOR_TABLE_ENTRIES; ++n) {
            const int32_t left = GAP + (n % COLUMNS) * (PANEL + GAP);
            const int32_t panelTop = top + GAP + (n / COLUMNS) * (PANEL + GAP);
            DrawPanel(&picture, left, panelTop, n, channels[c].channel.entries[n]);
        }
    }
    return picture;
}

std::string TableListing(const std::vector<host::CdtChannelRecord>& channels) {
    std::string text;
    for (size_t c = 0; c < channels.size(); ++c) {
        char line[128];
        std::snprintf(line, sizeof line, "channel %zu: bit %d, sensor %d\n", c,
                      channels[c].channel.bit, static_cast<int>(channels[c].sensor));
        text += line;
        text += "entry  Y        Cr        Cb\n";
        for (int n = 0; n < host::COLOR_TABLE_ENTRIES; ++n) {
            const uint8_t* entry = channels[c].channel.entries[n];
            const int low = n * host::COLOR_TABLE_LEVELS_PER_ENTRY;
            const std::string y = Range(low, low + host::COLOR_TABLE_LEVELS_PER_ENTRY - 1);
            if (Holds(entry)) {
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
