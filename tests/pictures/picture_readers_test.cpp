// One suite for every picture reader, each kind of file a row: the
// asymmetric picture read back top row first in its colours, a file of
// another kind refused as what it is, a file cut short, a header that
// claims more than the pixel budget refused before anything is begun, and
// a missing file, each in one line naming the file and nothing printed. The
// files are written here byte by byte (PPM, PGM, BMP) or by the libraries
// the readers do not share a line with (libjpeg's encoder, the PNG writer).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "pictures/BmpReader.h"
#include "pictures/JpegReader.h"
#include "pictures/PngReader.h"
#include "pictures/PngWriter.h"
#include "pictures/PpmReader.h"
#include "tests/pictures/PictureTesting.h"
#include "tests/support/JpegEncoder.h"
#include "tests/support/ObjectOnHost.h"

namespace {

// 7 x 5: odd, no symmetry, every channel its own slope.
const int WIDTH = 7;
const int HEIGHT = 5;
int R(int x, int y) { return 10 + 30 * x + 3 * y; }
int G(int x, int y) { return 200 - 40 * y + x; }
int B(int x, int y) { return 7 + 17 * x + 29 * y; }
int Grey(int x, int y) { return 5 + 30 * x + 7 * y; }

std::string Little16(uint32_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }
std::string Little32(uint32_t v) { return Little16(v) + Little16(v >> 16); }

// The picture in PPM (P6) or, grey, PGM (P5), of `maxval`: samples of 0 to
// 255 scaled to it, two bytes each, most significant first, over 255.
std::string Pnm(bool grey, uint32_t maxval, int width = WIDTH, int height = HEIGHT) {
    std::string bytes = std::string(grey ? "P5" : "P6") + "\n# by hand\n" +
                        std::to_string(width) + " " + std::to_string(height) + "\n" +
                        std::to_string(maxval) + "\n";
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
            for (int v : grey ? std::vector<int>{Grey(x, y)}
                              : std::vector<int>{R(x, y), G(x, y), B(x, y)}) {
                const uint32_t scaled = (static_cast<uint32_t>(v) * maxval + 127) / 255;
                if (maxval > 255) bytes += static_cast<char>(scaled >> 8);
                bytes += static_cast<char>(scaled);
            }
    return bytes;
}

// A BMP of 24 bits a pixel, or 8 with a grey palette, rows bottom-up or,
// with a negative height, top-down; each row padded to 4 bytes.
// `paletteCount` is what the header says of the palette's colours: 0 means
// all 256.
std::string Bmp(int bits, bool topDown, int32_t width = WIDTH, int32_t height = HEIGHT,
                uint32_t paletteCount = 256) {
    const uint32_t stride = (static_cast<uint32_t>(width) * bits / 8 + 3) / 4 * 4;
    const uint32_t palette = bits == 8 ? 256 * 4 : 0;
    const uint32_t pixels = stride * HEIGHT;
    const uint32_t at = 14 + 40 + palette;
    std::string bytes = "BM" + Little32(at + pixels) + Little32(0) + Little32(at) + Little32(40) +
                        Little32(static_cast<uint32_t>(width)) +
                        Little32(static_cast<uint32_t>(topDown ? -height : height)) +
                        Little16(1) + Little16(static_cast<uint32_t>(bits)) + Little32(0) +
                        Little32(pixels) + Little32(2835) + Little32(2835) +
                        Little32(bits == 8 ? paletteCount : 0) + Little32(0);
    for (uint32_t i = 0; i < palette / 4; ++i)
        bytes += std::string(3, static_cast<char>(i)) + '\0';
    for (int row = 0; row < HEIGHT; ++row) {
        const int y = topDown ? row : HEIGHT - 1 - row;
        std::string stored;
        for (int x = 0; x < WIDTH; ++x) {
            if (bits == 8) {
                stored += static_cast<char>(Grey(x, y));
            } else {
                stored += static_cast<char>(B(x, y));
                stored += static_cast<char>(G(x, y));
                stored += static_cast<char>(R(x, y));
            }
        }
        stored.resize(stride, '\0');
        bytes += stored;
    }
    return bytes;
}

std::string Png() {
    std::vector<uint8_t> rgb;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
            for (int v : {R(x, y), G(x, y), B(x, y)}) rgb.push_back(static_cast<uint8_t>(v));
    std::vector<uint8_t> png;
    std::string error;
    EXPECT_TRUE(pictures::EncodePng(rgb.data(), WIDTH, HEIGHT, 3, &png, &error)) << error;
    return std::string(png.begin(), png.end());
}

// libjpeg's encoder at quality 100 with no subsampling: near the colours.
std::string Jpeg() {
    testsupport::ScratchDir scratch;
    const std::string path = scratch.File("p.jpg");
    const std::string error = testsupport::EncodeJpeg(
        path, WIDTH, HEIGHT, 3, JCS_RGB,
        [](jpeg_compress_struct* encoder) {
            jpeg_set_quality(encoder, 100, TRUE);
            testsupport::SampleEveryPixel(encoder);
        },
        nullptr,
        [](int y, uint8_t* row) {
            for (int x = 0; x < WIDTH; ++x) {
                row[3 * x] = static_cast<uint8_t>(R(x, y));
                row[3 * x + 1] = static_cast<uint8_t>(G(x, y));
                row[3 * x + 2] = static_cast<uint8_t>(B(x, y));
            }
        });
    return error.empty() ? testsupport::ReadFile(path) : "";
}

std::string BigEndian32(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

// The file claiming `width` x `height`: its header changed, its pixels as they were.
std::string PngClaiming(uint32_t width, uint32_t height) {
    std::string png = Png();
    png.replace(16, 8, BigEndian32(width) + BigEndian32(height));
    png.replace(29, 4, BigEndian32(picturetesting::Crc32(png.substr(12, 17))));
    return png;
}
std::string JpegClaiming(uint32_t width, uint32_t height) {
    std::string jpeg = Jpeg();
    const size_t frame = jpeg.find("\xFF\xC0");
    if (frame == std::string::npos) return jpeg;
    jpeg.replace(frame + 5, 4,
                 std::string{static_cast<char>(height >> 8), static_cast<char>(height),
                             static_cast<char>(width >> 8), static_cast<char>(width)});
    return jpeg;
}

struct Reader {
    const char* name;
    // The file's name in the scratch directory: its extension picks nothing
    // here, but says what a user would call it.
    const char* file;
    bool (*read)(const std::string& path, pictures::PictureSink* sink, std::string* error);
    std::string (*bytes)();
    // The largest difference from the picture a lossy format may make.
    int tolerance;
    bool grey;
    std::string (*claiming)(uint32_t width, uint32_t height);
    // What its first bytes make it, for the refusal of another reader.
    const char* kind;
    // A file of another kind, and what that is.
    std::string (*other)();
    const char* otherKind;
};
void PrintTo(const Reader& reader, std::ostream* out) { *out << reader.name; }

const Reader READERS[] = {
    {"Png", "p.png", pictures::ReadPng, Png, 0, false, PngClaiming, "a PNG picture",
     [] { return Jpeg(); }, "a JPEG picture"},
    {"Jpeg", "p.jpg", pictures::ReadJpeg, Jpeg, 6, false, JpegClaiming, "a JPEG picture",
     [] { return Png(); }, "a PNG picture"},
    {"Ppm", "p.ppm", pictures::ReadPpm, [] { return Pnm(false, 255); }, 0, false,
     [](uint32_t w, uint32_t h) { return Pnm(false, 255, w, h); }, "a PPM picture",
     [] { return Bmp(24, false); }, "a BMP picture"},
    {"PpmOfMaxval65535", "p.ppm", pictures::ReadPpm, [] { return Pnm(false, 65535); }, 0, false,
     [](uint32_t w, uint32_t h) { return Pnm(false, 65535, w, h); }, "a PPM picture",
     [] { return Png(); }, "a PNG picture"},
    {"PpmOfMaxval1023", "p.ppm", pictures::ReadPpm, [] { return Pnm(false, 1023); }, 0, false,
     [](uint32_t w, uint32_t h) { return Pnm(false, 1023, w, h); }, "a PPM picture",
     [] { return Jpeg(); }, "a JPEG picture"},
    {"Pgm", "p.pgm", pictures::ReadPpm, [] { return Pnm(true, 255); }, 0, true,
     [](uint32_t w, uint32_t h) { return Pnm(true, 255, w, h); }, "a PGM picture",
     [] { return Png(); }, "a PNG picture"},
    {"PgmOfMaxval65535NamedPpm", "p.ppm", pictures::ReadPpm, [] { return Pnm(true, 65535); }, 0,
     true, [](uint32_t w, uint32_t h) { return Pnm(true, 65535, w, h); }, "a PGM picture",
     [] { return Bmp(8, false); }, "a BMP picture"},
    {"Bmp24BottomUp", "p.bmp", pictures::ReadBmp, [] { return Bmp(24, false); }, 0, false,
     [](uint32_t w, uint32_t h) {
         return Bmp(24, false, static_cast<int32_t>(w), static_cast<int32_t>(h));
     },
     "a BMP picture", [] { return Pnm(false, 255); }, "a PPM picture"},
    {"Bmp24TopDown", "p.bmp", pictures::ReadBmp, [] { return Bmp(24, true); }, 0, false,
     [](uint32_t w, uint32_t h) {
         return Bmp(24, true, static_cast<int32_t>(w), static_cast<int32_t>(h));
     },
     "a BMP picture", [] { return Png(); }, "a PNG picture"},
    {"Bmp8GreyPaletteCountedAsZero", "p.bmp", pictures::ReadBmp,
     [] { return Bmp(8, false, WIDTH, HEIGHT, 0); }, 0, true,
     [](uint32_t w, uint32_t h) {
         return Bmp(8, false, static_cast<int32_t>(w), static_cast<int32_t>(h), 0);
     },
     "a BMP picture", [] { return Pnm(false, 65535); }, "a PPM picture"},
    {"Bmp8Grey", "p.bmp", pictures::ReadBmp, [] { return Bmp(8, false); }, 0, true,
     [](uint32_t w, uint32_t h) {
         return Bmp(8, false, static_cast<int32_t>(w), static_cast<int32_t>(h));
     },
     "a BMP picture", [] { return Pnm(true, 255); }, "a PGM picture"},
};

class PictureReaders : public ::testing::TestWithParam<Reader> {
  protected:
    // Reads the bytes as the reader's file: whether it was read, and what
    // was printed on standard error meanwhile.
    bool Read(const std::string& bytes, pictures::PictureSink* sink, std::string* error,
              std::string* printed = nullptr) {
        testsupport::WriteFile(Path(), bytes);
        bool read = false;
        const std::string said = picturetesting::StandardError(
            [&] { read = GetParam().read(Path(), sink, error); });
        if (printed != nullptr) *printed = said;
        return read;
    }
    std::string Path() const { return scratch_.File(GetParam().file); }
    testsupport::ScratchDir scratch_;
};

TEST_P(PictureReaders, ThePictureComesTopRowFirstInItsColours) {
    const Reader& reader = GetParam();
    pictures::PictureKeeper keeper;
    std::string error, printed;
    ASSERT_TRUE(Read(reader.bytes(), &keeper, &error, &printed)) << error;
    EXPECT_EQ(printed, "");
    ASSERT_TRUE(keeper.Complete());
    ASSERT_EQ(keeper.Picture().width, WIDTH);
    ASSERT_EQ(keeper.Picture().height, HEIGHT);
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const uint8_t* p = keeper.Picture().Pixel(x, y);
            const int expected[3] = {reader.grey ? Grey(x, y) : R(x, y),
                                     reader.grey ? Grey(x, y) : G(x, y),
                                     reader.grey ? Grey(x, y) : B(x, y)};
            for (int c = 0; c < 3; ++c)
                EXPECT_LE(std::abs(p[c] - expected[c]), reader.tolerance)
                    << x << "," << y << " channel " << c;
        }
    }
}

TEST_P(PictureReaders, AFileOfAnotherKindIsRefusedAsWhatItIs) {
    const Reader& reader = GetParam();
    picturetesting::BeginCounter counter;
    std::string error;
    EXPECT_FALSE(Read(reader.other(), &counter, &error));
    const std::string expected = std::string(reader.kind) == "a PPM picture" ||
                                         std::string(reader.kind) == "a PGM picture"
                                     ? "a PPM picture or a PGM picture"
                                     : reader.kind;
    EXPECT_EQ(error, Path() + ": " + reader.otherKind + ", not " + expected);
    EXPECT_EQ(counter.begun, 0);
}

TEST_P(PictureReaders, AFileCutShortIsOneLine) {
    const std::string bytes = GetParam().bytes();
    for (size_t length : {size_t(0), size_t(10), bytes.size() * 2 / 3, bytes.size() - 1}) {
        SCOPED_TRACE(length);
        pictures::PictureKeeper keeper;
        std::string error, printed;
        EXPECT_FALSE(Read(bytes.substr(0, length), &keeper, &error, &printed));
        EXPECT_EQ(printed, "");
        EXPECT_EQ(error.rfind(Path() + ": ", 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

// 8192 x 8193 is one row over 64 M pixels: told by the header alone.
TEST_P(PictureReaders, AHeaderOverThePixelBudgetIsRefusedBeforeAnythingIsBegun) {
    picturetesting::BeginCounter counter;
    std::string error;
    EXPECT_FALSE(Read(GetParam().claiming(8192, 8193), &counter, &error));
    EXPECT_EQ(error, Path() + ": picture of 8192 x 8193 pixels is over 67108864 pixels (64 M)");
    EXPECT_EQ(counter.begun, 0);
}

TEST_P(PictureReaders, AMissingFileIsOneLine) {
    pictures::PictureKeeper keeper;
    std::string error;
    EXPECT_FALSE(GetParam().read(Path(), &keeper, &error));
    EXPECT_EQ(error, Path() + ": No such file or directory");
}

INSTANTIATE_TEST_SUITE_P(Kinds, PictureReaders, ::testing::ValuesIn(READERS),
                         [](const ::testing::TestParamInfo<Reader>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
