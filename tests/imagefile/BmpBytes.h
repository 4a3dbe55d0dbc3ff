// Test-side BMP bytes, independent of the writer: a little-endian appender
// for spelling out expected files and written ones read back.
#ifndef VEDROLUX_TESTS_IMAGEFILE_BMPBYTES_H
#define VEDROLUX_TESTS_IMAGEFILE_BMPBYTES_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "host/Console.h"
#include "host/System.h"
#include "tests/support/BmpPixels.h"
#include "tests/support/Bytes.h"

namespace testimage {

// Appends little-endian numbers and raw bytes to a string of file bytes.
struct Bytes {
    std::string data;
    Bytes& U16(uint32_t v) {
        for (int i = 0; i < 2; ++i) data += static_cast<char>((v >> (8 * i)) & 0xFF);
        return *this;
    }
    Bytes& U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) data += static_cast<char>((v >> (8 * i)) & 0xFF);
        return *this;
    }
    Bytes& Raw(std::initializer_list<int> bytes) {
        for (int b : bytes) data += static_cast<char>(b);
        return *this;
    }
};

// The 54 header bytes, field by field, from values the test spells out.
inline std::string Header(uint32_t fileSize, int32_t width, int32_t height, uint32_t imageSize) {
    Bytes b;
    b.Raw({'B', 'M'}).U32(fileSize).U16(0).U16(0).U32(54);
    b.U32(40).U32(static_cast<uint32_t>(width)).U32(static_cast<uint32_t>(height));
    b.U16(1).U16(24).U32(0).U32(imageSize).U32(5706).U32(5706).U32(0).U32(0);
    return b.data;
}

// A written 24-bit BMP read back from its bytes, by the tests' one BMP
// decoder; a file it cannot decode fails the test.
struct Decoded {
    explicit Decoded(const std::string& file) {
        EXPECT_TRUE(testsupport::DecodeBmp(file, &pixels))
            << "not a bottom-up 24-bit BMP as long as its rows";
        width = pixels.width;
        height = pixels.height;
    }
    // Byte k (0 blue, 1 green, 2 red) of the pixel at column x of row y, row 0 at the top.
    int At(int x, int y, int k) const {
        if (x < 0 || y < 0 || x >= width || y >= height || k < 0 || k > 2) {
            ADD_FAILURE() << "byte " << k << " of pixel " << x << "," << y << " is outside a "
                          << width << "x" << height << " BMP";
            return -1;
        }
        return pixels.At(x, y)[2 - k];
    }
    testsupport::BmpPixels pixels;
    int32_t width, height;
};

// Log lines captured since the last call.
inline std::string TakeLog() { return host::Current().Console().TakeLog(); }
inline void CaptureLog() {
    host::Current().Console().SetCapture(true);
    host::Current().Console().SetEcho(false);
    TakeLog();
}
inline int LineCount(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}
// The text of the one line logged, without the platform's prefix of an
// error line logged outside any object's entry (the writers called directly:
// the identifier undefined, -1; level 1); or a note of how many lines there
// were, or of the other prefix, instead.
inline std::string OnlyLine(const std::string& log) {
    if (LineCount(log) != 1) return "<" + std::to_string(LineCount(log)) + " lines> " + log;
    const std::string errorPrefix = "[oid:ffffffff,prio:1] ";
    if (log.rfind(errorPrefix, 0) != 0) return "<not an error line of the object> " + log;
    return log.substr(errorPrefix.size(), log.size() - 1 - errorPrefix.size());
}

}  // namespace testimage

#endif
