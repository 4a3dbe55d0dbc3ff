// The EXIF orientation of a JPEG's APP1 segment, read from bytes laid out
// by hand in both byte orders, 1 for anything damaged; and a picture turned
// as each orientation says, against tables worked out by hand.
#include "pictures/ExifOrientation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// "Exif\0\0", a TIFF header in the given byte order with IFD0 at 8, and
// IFD0's entries: each tag, type, count and value (a SHORT left-justified
// in its four bytes).
struct Entry {
    uint16_t tag, type;
    uint32_t count;
    uint16_t value;
};
std::vector<uint8_t> App1(bool little, const std::vector<Entry>& entries, uint32_t ifd = 8) {
    std::vector<uint8_t> bytes = {'E', 'x', 'i', 'f', 0, 0};
    auto put16 = [&](uint16_t v) {
        bytes.push_back(static_cast<uint8_t>(little ? v : v >> 8));
        bytes.push_back(static_cast<uint8_t>(little ? v >> 8 : v));
    };
    auto put32 = [&](uint32_t v) {
        if (little) {
            put16(static_cast<uint16_t>(v));
            put16(static_cast<uint16_t>(v >> 16));
        } else {
            put16(static_cast<uint16_t>(v >> 16));
            put16(static_cast<uint16_t>(v));
        }
    };
    bytes.push_back(little ? 'I' : 'M');
    bytes.push_back(little ? 'I' : 'M');
    put16(42);
    put32(ifd);
    put16(static_cast<uint16_t>(entries.size()));
    for (const Entry& e : entries) {
        put16(e.tag);
        put16(e.type);
        put32(e.count);
        put16(e.value);
        put16(0);
    }
    put32(0);
    return bytes;
}

int Orientation(const std::vector<uint8_t>& bytes) {
    return pictures::ExifOrientation(bytes.data(), bytes.size());
}

TEST(ExifOrientation, TheTagIsReadInEitherByteOrderAmongOthers) {
    for (bool little : {true, false}) {
        for (uint16_t value = 1; value <= 8; ++value) {
            SCOPED_TRACE(std::to_string(little) + " " + std::to_string(value));
            // ImageWidth and Make before it, as cameras write them.
            EXPECT_EQ(Orientation(App1(little, {{0x0100, 3, 1, 640}, {0x010F, 2, 4, 0},
                                                {0x0112, 3, 1, value}})),
                      value);
        }
    }
}

// IFD0 wherever its offset says, all four bytes of it: past 64 KiB here.
TEST(ExifOrientation, IfdZeroIsFoundByItsWholeOffset) {
    for (bool little : {true, false}) {
        SCOPED_TRACE(little);
        const uint32_t far = 0x10008;
        std::vector<uint8_t> bytes = App1(little, {{0x0112, 3, 1, 7}}, far);
        // The IFD moved from 8 to `far`: the bytes between are padding.
        const std::vector<uint8_t> ifd(bytes.begin() + 14, bytes.end());
        bytes.resize(14);
        bytes.resize(6 + far, 0);
        bytes.insert(bytes.end(), ifd.begin(), ifd.end());
        EXPECT_EQ(Orientation(bytes), 7);
    }
}

TEST(ExifOrientation, AnythingDamagedOrAbsentIsAsStored) {
    const std::vector<uint8_t> good = App1(true, {{0x0112, 3, 1, 6}});
    ASSERT_EQ(Orientation(good), 6);
    std::vector<uint8_t> notExif = good;
    notExif[0] = 'e';
    std::vector<uint8_t> badOrder = good;
    badOrder[6] = 'X';
    std::vector<uint8_t> notTiff = good;
    notTiff[8] = 43;
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } rows[] = {
        {"empty", {}},
        {"no tag", App1(true, {{0x0100, 3, 1, 6}})},
        {"not EXIF", notExif},
        {"no byte order", badOrder},
        {"not 42", notTiff},
        {"a LONG", App1(true, {{0x0112, 4, 1, 6}})},
        {"two values", App1(true, {{0x0112, 3, 2, 6}})},
        {"value 0", App1(true, {{0x0112, 3, 1, 0}})},
        {"value 9", App1(true, {{0x0112, 3, 1, 9}})},
        {"IFD0 past the end", App1(true, {{0x0112, 3, 1, 6}}, 4000)},
        {"IFD0 at the last byte", App1(true, {{0x0112, 3, 1, 6}}, 19)},
        {"cut in its entry", std::vector<uint8_t>(good.begin(), good.begin() + 20)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Copied to memory of exactly its size, so that a read past it is seen
        // by the sanitizers.
        std::vector<uint8_t> exact(row.bytes);
        EXPECT_EQ(pictures::ExifOrientation(exact.data(), exact.size()), 1);
    }
    // An entry count that runs past the end.
    std::vector<uint8_t> many = good;
    many[14] = 0xFF;
    EXPECT_EQ(Orientation(many), 6) << "the tag is found before the count runs out";
    std::vector<uint8_t> manyNone = App1(true, {{0x0100, 3, 1, 6}});
    manyNone[14] = 0xFF;
    EXPECT_EQ(Orientation(manyNone), 1);
}

// A 3 x 2 picture, its pixels named a to f (their red), as stored:
//   a b c
//   d e f
// and as each orientation has it seen, by hand.
TEST(ExifOrientation, EachOrientationTurnsThePictureAsViewersDo) {
    pictures::RgbPicture stored;
    stored.width = 3;
    stored.height = 2;
    for (char c : std::string("abcdef")) stored.rgb.insert(stored.rgb.end(), {uint8_t(c), 1, 2});
    const struct {
        int orientation;
        int32_t width;
        const char* seen;
    } rows[] = {
        {1, 3, "abcdef"},  // as stored
        {2, 3, "cbafed"},  // mirrored
        {3, 3, "fedcba"},  // half round
        {4, 3, "defabc"},  // flipped
        {5, 2, "adbecf"},  // transposed
        {6, 2, "daebfc"},  // a quarter clockwise
        {7, 2, "fcebda"},  // transversed
        {8, 2, "cfbead"},  // a quarter anticlockwise
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.orientation);
        const pictures::RgbPicture seen = pictures::Oriented(stored, row.orientation);
        EXPECT_EQ(seen.width, row.width);
        EXPECT_EQ(seen.height, 6 / row.width);
        EXPECT_EQ(pictures::OrientationTransposes(row.orientation), row.width == 2);
        std::string names;
        for (size_t i = 0; i < seen.rgb.size(); i += 3) {
            names += static_cast<char>(seen.rgb[i]);
            EXPECT_EQ(seen.rgb[i + 1], 1);
            EXPECT_EQ(seen.rgb[i + 2], 2);
        }
        EXPECT_EQ(names, row.seen);
    }
}

}  // namespace
