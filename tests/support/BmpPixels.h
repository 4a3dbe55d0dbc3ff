// The pixels of a 24-bit BMP file as a test reads them, apart from the
// project's own readers: the header's size fields, rows bottom-up, B G R,
// padded to four bytes.
#ifndef VEDROLUX_TESTS_SUPPORT_BMPPIXELS_H
#define VEDROLUX_TESTS_SUPPORT_BMPPIXELS_H

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct BmpPixels {
    int32_t width = 0;
    int32_t height = 0;
    // R, G, B of each pixel, top row first.
    std::vector<uint8_t> rgb;
    const uint8_t* At(int32_t x, int32_t y) const {
        return &rgb[3 * (static_cast<size_t>(y) * static_cast<size_t>(width) + x)];
    }
};

// False when the bytes are not a bottom-up 24-bit BMP as long as its rows.
inline bool DecodeBmp(const std::string& bmp, BmpPixels* pixels) {
    auto word = [&bmp](size_t at) {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<uint32_t>(static_cast<uint8_t>(bmp[at + i])) << (8 * i);
        return value;
    };
    if (bmp.size() < 54 || bmp[0] != 'B' || bmp[1] != 'M' || bmp[28] != 24) return false;
    const int32_t width = static_cast<int32_t>(word(18));
    const int32_t height = static_cast<int32_t>(word(22));
    const size_t offset = word(10);
    if (width < 0 || height < 0) return false;
    const size_t rowBytes = (3 * static_cast<size_t>(width) + 3) / 4 * 4;
    if (bmp.size() < offset + rowBytes * static_cast<size_t>(height)) return false;
    pixels->width = width;
    pixels->height = height;
    pixels->rgb.assign(3 * static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (int32_t y = 0; y < height; ++y) {
        const size_t row = offset + rowBytes * static_cast<size_t>(height - 1 - y);
        for (int32_t x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                pixels->rgb[3 * (static_cast<size_t>(y) * width + x) + c] =
                    static_cast<uint8_t>(bmp[row + 3 * static_cast<size_t>(x) + 2 - c]);
    }
    return true;
}

}  // namespace testsupport

#endif
