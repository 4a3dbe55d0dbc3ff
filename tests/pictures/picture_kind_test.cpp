// A file's kind by its first bytes: each signature, the BMP's own stated
// length (all four of its bytes), and what only looks like one.
#include "pictures/PictureKind.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// The file's size is passed apart from its first bytes, so a row can state a size of many
// megabytes while holding only a few bytes. An empty result means that no kind was recognised.
std::string Kind(const std::string& bytes, uint64_t fileSize) {
    return pictures::PictureKindOf(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                   fileSize);
}

TEST(PictureKind, EachSignatureAndWhatOnlyLooksLikeOne) {
    // "BM", then the file's length 0x04030201, little-endian.
    const std::string bmp = "BM" + std::string("\x01\x02\x03\x04", 4) + std::string(8, '\0');
    // The BMP rows fix both of its conditions. `bmp` is 2 + 4 + 8 = 14 bytes, and one byte fewer
    // is no longer a BMP. Its stated length, 0x04030201, must equal the file's size: one more,
    // 0x04030202, or the same bytes read in the opposite order, 0x01020304, gives no kind. The P1
    // to P6 rows each have a blank, tab or line end after the digit, and "P6x" shows that the
    // digit alone is not enough.
    const struct {
        const char* name;
        std::string bytes;
        uint64_t fileSize;
        const char* kind;
    } rows[] = {
        {"PNG", std::string("\x89PNG\r\n\x1a\n", 8), 100, "a PNG picture"},
        {"PNG cut", std::string("\x89PNG\r\n\x1a", 7), 100, ""},
        {"JPEG", std::string("\xff\xd8\xff\xe0", 4), 100, "a JPEG picture"},
        {"GIF87a", "GIF87a!", 100, "a GIF picture"},
        {"GIF89a", "GIF89a", 6, "a GIF picture"},
        {"GIF90a", "GIF90a", 6, ""},
        {"BMP of its stated length", bmp, 0x04030201, "a BMP picture"},
        {"BMP header alone", bmp.substr(0, 14), 0x04030201, "a BMP picture"},
        {"BMP of another length", bmp, 0x04030202, ""},
        {"BMP of the length in another order", bmp, 0x01020304, ""},
        {"BM cut", bmp.substr(0, 13), 0x04030201, ""},
        {"PPM", "P6\n", 3, "a PPM picture"},
        {"ASCII PPM", "P3 ", 3, "a PPM picture"},
        {"PGM", "P5\t", 3, "a PGM picture"},
        {"ASCII PGM", "P2\r", 3, "a PGM picture"},
        {"PBM", "P4\n", 3, "a PBM picture"},
        {"ASCII PBM", "P1 ", 3, "a PBM picture"},
        {"PAM", "P7\n", 3, ""},
        {"P6 without a space", "P6x", 3, ""},
        {"frame block", std::string(320, '\0'), 320, ""},
        {"nothing", "", 0, ""},
    };
    for (const auto& row : rows) {
        // Names the row in a failure's output, as all rows share the one expectation below.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Kind(row.bytes, row.fileSize), row.kind);
    }
}

}  // namespace
