#include "rig/sensor/SynthesisRows.h"

#include <cstring>

#include "pictures/VectorClones.h"
#include "rig/sensor/FrameSynthesis.h"

namespace rig::sensor {

namespace {

// The conversion in integers. 170 Y is n = 51 R + 100 G + 19 B, so Y to
// nearest is (n + 85) / 170, unless n / 170 lies on a half, where the
// doubles' rounding decides (RgbToYCrCb's errors are below 1e-12, and any
// other n lies at least 1 / 170 from a half). Cr - 128 is 128 m / 43350
// with m = 170 R - n; 128 m + 21675 is odd, so never on a half, and the
// rounded value is (128 m + 21675) / 43350, floored: 128 is added to the
// numerator 128 times 43350 to keep it positive. Cb likewise with B. The
// tests compare it with RgbToYCrCb for all 2^24 colours. `halves` is 1
// for each pixel whose luminance lay on a half, 0 for the others.
VEDROLUX_VECTOR_CLONES
void ConvertInIntegers(const uint8_t* rgb, size_t width, uint8_t* ys, uint8_t* crs, uint8_t* cbs,
                       uint8_t* halves) {
    for (size_t i = 0; i < width; ++i) {
        const uint32_t r = rgb[3 * i], g = rgb[3 * i + 1], b = rgb[3 * i + 2];
        const uint32_t n = 51 * r + 100 * g + 19 * b;
        const uint32_t y = (n + 85) / 170;
        halves[i] = y * 170 == n + 85;
        ys[i] = static_cast<uint8_t>(y);
        const uint32_t cr = (128 * (170 * r - n) + 5570475u) / 43350;
        const uint32_t cb = (128 * (170 * b - n) + 5570475u) / 43350;
        crs[i] = static_cast<uint8_t>(cr > 255 ? 255 : cr);
        cbs[i] = static_cast<uint8_t>(cb > 255 ? 255 : cb);
    }
}

// A rounded quarter of a sum of four samples, and of a detail (a sum of two
// less two) with 128 added and clipped: RoundQuarter(v) + 128 is
// (v + 514) >> 2, at most 256.
uint8_t Mean(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    return static_cast<uint8_t>((a + b + c + d + 2) >> 2);
}
uint8_t Detail(uint32_t plus1, uint32_t plus2, uint32_t minus1, uint32_t minus2) {
    const uint32_t detail = (plus1 + plus2 + 514 - minus1 - minus2) >> 2;
    return static_cast<uint8_t>(detail > 255 ? 255 : detail);
}

VEDROLUX_VECTOR_CLONES
void MeansRow(const uint8_t* upper, const uint8_t* lower, size_t width, uint8_t* to) {
    for (size_t x = 0; x < width; ++x)
        to[x] = Mean(upper[2 * x], upper[2 * x + 1], lower[2 * x], lower[2 * x + 1]);
}

// UL = Y-V-H+D, UR = Y-V+H-D, LL = Y+V-H-D, LR = Y+V+H+D.
VEDROLUX_VECTOR_CLONES
void DetailRows(const uint8_t* upper, const uint8_t* lower, size_t width, uint8_t* vertical,
                uint8_t* horizontal, uint8_t* diagonal) {
    for (size_t x = 0; x < width; ++x) {
        const uint32_t a = upper[2 * x], b = upper[2 * x + 1];
        const uint32_t c = lower[2 * x], d = lower[2 * x + 1];
        vertical[x] = Detail(c, d, a, b);
        horizontal[x] = Detail(b, d, a, c);
        diagonal[x] = Detail(a, d, b, c);
    }
}

}  // namespace

void ConvertRow(const uint8_t* rgb, size_t width, uint8_t* ys, uint8_t* crs, uint8_t* cbs) {
    // The flags of a part of the row, and 0 after them up to a multiple of 8.
    uint8_t halves[2 * FRAME_MAX_SIDE + 8];
    const size_t part = 2 * FRAME_MAX_SIDE;
    for (size_t start = 0; start < width; start += part) {
        const size_t count = width - start < part ? width - start : part;
        ConvertInIntegers(rgb + 3 * start, count, ys + start, crs + start, cbs + start, halves);
        std::memset(halves + count, 0, 8);
        // About one pixel in 170 of a noisy picture: looked for eight at a time.
        for (size_t i = 0; i < count; i += 8) {
            uint64_t eight;
            std::memcpy(&eight, halves + i, 8);
            if (eight == 0) continue;
            for (size_t j = i; j < i + 8; ++j) {
                if (!halves[j]) continue;
                const uint8_t* pixel = rgb + 3 * (start + j);
                ys[start + j] = LuminanceOf(pixel[0], pixel[1], pixel[2]);
            }
        }
    }
}

void HighLayerRow(const ConvertedRows& rows, size_t width, uint8_t* subRows) {
    MeansRow(rows.y[0], rows.y[1], width, subRows);
    MeansRow(rows.cr[0], rows.cr[1], width, subRows + width);
    MeansRow(rows.cb[0], rows.cb[1], width, subRows + 2 * width);
    DetailRows(rows.y[0], rows.y[1], width, subRows + 3 * width, subRows + 4 * width,
               subRows + 5 * width);
}

void HalveRow(const uint8_t* upper, const uint8_t* lower, size_t width, uint8_t* to) {
    MeansRow(upper, lower, width, to);
}

}  // namespace rig::sensor
