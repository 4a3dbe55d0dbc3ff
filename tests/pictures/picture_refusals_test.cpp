// Every picture reader's refusals, one table: each bad file, made from a
// good one of its kind or by hand, is refused in one line that names the
// file and says why, and the reader prints nothing. PNG and JPEG rows are
// there where the build reads those kinds.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "pictures/BmpReader.h"
#include "pictures/Codecs.h"
#include "pictures/JpegReader.h"
#include "pictures/PngReader.h"
#include "pictures/PpmReader.h"
#include "tests/pictures/PictureTesting.h"
#include "tests/support/ObjectOnHost.h"

namespace {

std::string Fixture(const char* name) {
    return testsupport::ReadFile(std::string(VEDROLUX_SOURCE_DIR) + "/tests/pictures/fixtures/" +
                                 name);
}
// Png, Jpeg, Ppm and Bmp take no parameters, so a table row can hold each as a plain function
// pointer. The good file is thus made when its row runs, not when the table is built.
std::string Png() { return Fixture("rgb-5x3.png"); }
std::string Jpeg() { return Fixture("quadrants-16x16.jpg"); }
std::string Ppm() { return Fixture("rgb-5x3.ppm"); }

// Lowest byte first: Little(62, 4) gives 3E 00 00 00. The cast keeps the low eight bits of each
// shifted value. At most 4 bytes may be asked for, since a fifth would shift a 32-bit value by its
// whole width.
std::string Little(uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i));
    return out;
}

// A 24-bit BMP of 2 x 1 pixels, by hand: the 14-byte file header, the
// 40-byte information header (bits a pixel at 28, compression at 30, the
// palette's colours at 46), one row of 6 bytes padded to 8.
std::string Bmp() {
    // The sizes must agree with one another: pixels start at 14 + 40 = 54, and the padded row of 8
    // ends the file at 62. The row is given with its length because it holds zero bytes, at which
    // a plain literal would be cut.
    return "BM" + Little(62, 4) + Little(0, 4) + Little(54, 4) + Little(40, 4) + Little(2, 4) +
           Little(1, 4) + Little(1, 2) + Little(24, 2) + Little(0, 4) + Little(8, 4) +
           Little(2835, 4) + Little(2835, 4) + Little(0, 4) + Little(0, 4) +
           std::string("\x01\x02\x03\x04\x05\x06\x00\x00", 8);
}
// Overwrites a field in place on its own copy. As many bytes go in as come out, so the file's
// length and every later offset stay as they were.
std::string WithLittle(std::string bytes, size_t at, uint32_t v, int length) {
    return bytes.replace(at, length, Little(v, length));
}

// The fixture's IHDR data starts at byte 16: width, height, then its CRC at 29.
std::string PngWithWidth(std::string png, uint32_t width) {
    // PNG numbers are stored highest byte first, so 20000 becomes 00 00 4E 20.
    for (int i = 0; i < 4; ++i) png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
    // A PNG chunk's CRC covers its type and data but not its length: 4 + 13 = 17 bytes from offset
    // 12. It has to be worked out anew after the width is changed, or the file could be refused
    // for its checksum and the size limit would go untested.
    const uint32_t crc = picturetesting::Crc32(png.substr(12, 17));
    for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
    return png;
}

// The offset of the first SOF0 marker's height field.
size_t JpegFrameHeader(const std::string& jpeg) { return jpeg.find("\xFF\xC0") + 5; }

// One row of the table and the parameter of one test. It holds plain pointers only, so the lambdas
// in the tables must capture nothing.
struct Refusal {
    const char* name;
    // The file's name in the scratch directory.
    const char* file;
    // The readers share this signature, which lets a single test body run them all.
    bool (*read)(const std::string& path, pictures::PictureSink* sink, std::string* error);
    // The good file of the kind, and the bad one made from it (none: no
    // file at all).
    std::string (*good)();
    // May ignore its argument, as the rows that write a bad file by hand do.
    std::string (*bad)(const std::string& good);
    // Words the error must contain.
    const char* reason;
};
// GoogleTest finds this by the parameter's type and shows the row's name in its messages instead
// of the struct's raw bytes.
void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

// Gives the lambdas a return type of std::string. One that returned a bare literal would have the
// type const char* deduced, and would not convert to the pointer type of Refusal::bad.
std::string Text(const char* text) { return text; }

// Several rows sit just past a limit: a width of 16385, a maxval of 65536, a palette of 257, and 5
// bytes where one pixel of two-byte samples needs 6. The oversized PPMs carry no pixels at all, so
// their reason also demands that the size is judged before missing data is noticed.
// BmpPaletteOver256 sets the depth to 8 as well, since the 24-bit file has no palette.
const Refusal PPM_AND_BMP[] = {
    {"PpmMissing", "bad.ppm", pictures::ReadPpm, Ppm, nullptr, "No such file"},
    {"PpmTruncated", "bad.ppm", pictures::ReadPpm, Ppm,
     [](const std::string& ppm) { return ppm.substr(0, ppm.size() - 10); }, "truncated"},
    {"PpmHeaderOnly", "bad.ppm", pictures::ReadPpm, Ppm,
     [](const std::string&) { return Text("P6 5 3 255\n"); }, "truncated"},
    {"PpmNotAnImage", "bad.ppm", pictures::ReadPpm, Ppm,
     [](const std::string&) { return Text("hello, world\n"); }, "not a binary PPM"},
    {"PpmAscii", "bad.ppm", pictures::ReadPpm, Ppm,
     [](const std::string&) { return Text("P3 1 1 255\n1 2 3\n"); }, "not a binary PPM"},
    {"PpmMaxvalOver65535", "bad.ppm", pictures::ReadPpm, Ppm,
     [](const std::string&) { return Text("P6 1 1 65536\n123456"); }, "maxval 65536"},
    {"PpmMaxvalZero", "bad.ppm", pictures::ReadPpm, Ppm,
     [](const std::string&) { return Text("P6 1 1 0\n123"); }, "maxval 0"},
    {"PpmTruncatedWideSamples", "bad.ppm", pictures::ReadPpm, Ppm,
     [](const std::string&) { return Text("P6 1 1 65535\n12345"); }, "truncated"},
    {"PpmCorruptHeader", "bad.ppm", pictures::ReadPpm, Ppm,
     [](const std::string&) { return Text("P6 5 x 255\n"); }, "malformed"},
    {"PpmNoSpaceAfterMaxval", "bad.ppm", pictures::ReadPpm, Ppm,
     [](const std::string&) { return Text("P6 1 1 255"); }, "malformed"},
    {"PpmTooWide", "bad.ppm", pictures::ReadPpm, Ppm,
     [](const std::string&) { return Text("P6 16385 2 255\n"); }, "over 16384"},
    {"PpmTooHigh", "bad.ppm", pictures::ReadPpm, Ppm,
     [](const std::string&) { return Text("P6 2 20000 255\n"); }, "over 16384"},
    {"PpmNoArea", "bad.ppm", pictures::ReadPpm, Ppm,
     [](const std::string&) { return Text("P6 0 3 255\n"); }, "no area"},
    {"PpmHugeNumber", "bad.ppm", pictures::ReadPpm, Ppm,
     [](const std::string&) { return Text("P6 99999999999 3 255\n"); }, "malformed"},
    {"BmpMissing", "bad.bmp", pictures::ReadBmp, Bmp, nullptr, "No such file"},
    {"BmpOldHeader", "bad.bmp", pictures::ReadBmp, Bmp,
     [](const std::string& bmp) { return WithLittle(bmp, 14, 12, 4); },
     "a BMP of an old header (12 bytes; 40 or more are read)"},
    {"BmpCompressed", "bad.bmp", pictures::ReadBmp, Bmp,
     [](const std::string& bmp) { return WithLittle(bmp, 30, 1, 4); },
     "a compressed BMP (compression 1; only uncompressed ones are read)"},
    {"Bmp16Bits", "bad.bmp", pictures::ReadBmp, Bmp,
     [](const std::string& bmp) { return WithLittle(bmp, 28, 16, 2); },
     "a BMP of 16 bits a pixel (24 and 8 are read)"},
    {"BmpPaletteOver256", "bad.bmp", pictures::ReadBmp, Bmp,
     [](const std::string& bmp) { return WithLittle(WithLittle(bmp, 28, 8, 2), 46, 257, 4); },
     "a BMP palette of 257 colours"},
    {"BmpTruncated", "bad.bmp", pictures::ReadBmp, Bmp,
     [](const std::string& bmp) { return bmp.substr(0, bmp.size() - 4); }, "truncated"},
    {"BmpTooWide", "bad.bmp", pictures::ReadBmp, Bmp,
     [](const std::string& bmp) { return WithLittle(bmp, 18, 20000, 4); }, "over 16384"},
};

// Kept apart from the table above because these rows can pass only in a build that reads PNG and
// JPEG.
const Refusal PNG_AND_JPEG[] = {
    {"PngMissing", "bad.png", pictures::ReadPng, Png, nullptr, "No such file"},
    {"PngTruncated", "bad.png", pictures::ReadPng, Png,
     [](const std::string& png) { return png.substr(0, 60); }, "truncated"},
    {"PngCorruptData", "bad.png", pictures::ReadPng, Png,
     [](const std::string& png) {
         std::string bad = png;
         // The signature and IHDR chunk fill bytes 0 to 32 and the next chunk's length and type 33
         // to 40, so byte 45 lies in that chunk's data. XOR with a value other than zero changes
         // the byte whatever it held.
         bad[45] = static_cast<char>(bad[45] ^ 0x5A);
         return bad;
     },
     "IDAT"},
    {"PngBadChecksum", "bad.png", pictures::ReadPng, Png,
     [](const std::string& png) {
         std::string bad = png;
         // Byte 29 is the first of the IHDR's CRC (16 + 13 bytes of data). Flipping one bit there
         // leaves the header's fields intact, so the checksum alone is wrong.
         bad[29] = static_cast<char>(bad[29] ^ 1);
         return bad;
     },
     "CRC error"},
    {"PngNotAnImage", "bad.png", pictures::ReadPng, Png,
     [](const std::string&) { return Text("hello, world\n"); }, "not a PNG"},
    {"PngEmpty", "bad.png", pictures::ReadPng, Png, [](const std::string&) { return Text(""); },
     "not a PNG"},
    {"PngTooWide", "bad.png", pictures::ReadPng, Png,
     [](const std::string& png) { return PngWithWidth(png, 20000); }, "over 16384"},
    {"JpegMissing", "bad.jpg", pictures::ReadJpeg, Jpeg, nullptr, "No such file"},
    {"JpegTruncated", "bad.jpg", pictures::ReadJpeg, Jpeg,
     [](const std::string& jpeg) { return jpeg.substr(0, jpeg.size() * 3 / 4); }, "Premature end"},
    {"JpegCorruptHeader", "bad.jpg", pictures::ReadJpeg, Jpeg,
     [](const std::string& jpeg) {
         // From the height field, two bytes of height and two of width lead to the component count
         // at + 4.
         std::string bad = jpeg;
         // No components in the frame header: nothing to decode.
         bad[JpegFrameHeader(jpeg) + 4] = 0;
         return bad;
     },
     "Empty JPEG image"},
    {"JpegCorruptData", "bad.jpg", pictures::ReadJpeg, Jpeg,
     [](const std::string& jpeg) {
         std::string bad = jpeg;
         // Zeros over the entropy-coded data after the 12-byte scan header.
         const size_t scan = jpeg.find("\xFF\xDA") + 2 + 12;
         // The scan header's 12 bytes are those of three components: 2 of length, 1 of count, 3 x
         // 2 of selectors and 3 more. at() throws if the 16 zeros would run past the end, where
         // operator[] would write outside the string.
         for (size_t i = scan; i < scan + 16; ++i) bad.at(i) = 0;
         return bad;
     },
     "Corrupt JPEG data"},
    {"JpegNotAnImage", "bad.jpg", pictures::ReadJpeg, Jpeg,
     [](const std::string&) { return Text("hello, world\n"); }, "Not a JPEG file"},
    {"JpegEmpty", "bad.jpg", pictures::ReadJpeg, Jpeg, [](const std::string&) { return Text(""); },
     "Empty input file"},
    {"JpegTooLarge", "bad.jpg", pictures::ReadJpeg, Jpeg,
     [](const std::string& jpeg) {
         std::string bad = jpeg;
         // Unlike PngWithWidth, this has no checksum to mend: a JPEG frame header carries none.
         const size_t at = JpegFrameHeader(jpeg);
         // 20000 rows, 16 columns.
         bad[at] = static_cast<char>(20000 >> 8);
         // JPEG stores the higher byte first: 20000 is 4E 20, so 4E goes in at the field's start
         // and 20 here.
         bad[at + 1] = static_cast<char>(20000 & 0xFF);
         return bad;
     },
     "over 16384"},
};

std::vector<Refusal> Rows() {
    std::vector<Refusal> rows(std::begin(PPM_AND_BMP), std::end(PPM_AND_BMP));
    // Without those readers the rows are left out of the list, so they make no tests at all rather
    // than failing ones.
    if (pictures::PngAndJpegBuilt())
        rows.insert(rows.end(), std::begin(PNG_AND_JPEG), std::end(PNG_AND_JPEG));
    return rows;
}

class PictureRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(PictureRefusals, AreOneLineNamingTheFileAndNothingPrinted) {
    const Refusal& row = GetParam();
    // A new directory for each row, so that for the rows without a bad file nothing exists at the
    // path.
    testsupport::ScratchDir scratch;
    const std::string path = scratch.File(row.file);
    if (row.bad != nullptr) testsupport::WriteFile(path, row.bad(row.good()));
    pictures::PictureKeeper keeper;
    std::string error;
    // Starts as true so that the check below passes only if the reader itself returned false.
    bool read = true;
    // The reader runs inside the capture and hands back its result and error through the
    // references. Only what it writes to standard error is collected.
    const std::string printed =
        picturetesting::StandardError([&] { read = row.read(path, &keeper, &error); });
    EXPECT_FALSE(read);
    EXPECT_EQ(printed, "");
    // With a start position of 0, rfind can match only at the very beginning, so this is a test
    // for the prefix.
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(row.reason), std::string::npos) << error;
    // Also rules out a newline at the end of the error.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Files, PictureRefusals, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Refusal>& info) {
                             // GoogleTest needs these names to be unique and made of letters,
                             // digits and underscores, which binds the name of every new row.
                             return std::string(info.param.name);
                         });

}  // namespace
