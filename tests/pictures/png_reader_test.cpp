// PNG pictures: the committed fixture, the other colour types and
// interlacing as libpng writes them, and bad files refused plainly, with
// nothing from libpng on standard error.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "pictures/PngReader.h"
#include "tests/pictures/PictureTesting.h"
#include "tests/support/ObjectOnHost.h"

namespace {

using picturetesting::FixtureB;
using picturetesting::FixtureG;
using picturetesting::FixtureR;

const std::string FIXTURE =
    std::string(VEDROLUX_SOURCE_DIR) + "/tests/pictures/fixtures/rgb-5x3.png";

// Runs the reader with standard error captured, so a test can check both the result and that
// nothing was printed. *printed is replaced on each call.
bool Read(const std::string& path, pictures::PictureKeeper* keeper, std::string* error,
          std::string* printed) {
    bool read = false;
    *printed = picturetesting::StandardError([&] { read = pictures::ReadPng(path, keeper, error); });
    return read;
}

TEST(PngReader, TheFixtureReadsPixelForPixel) {
    pictures::PictureKeeper keeper;
    std::string error, printed;
    ASSERT_TRUE(Read(FIXTURE, &keeper, &error, &printed)) << error;
    EXPECT_EQ(printed, "");
    ASSERT_TRUE(keeper.Complete());
    const pictures::RgbPicture& picture = keeper.Picture();
    // ASSERT stops the test on a wrong size, before the loops ask for pixels that the picture
    // would not have.
    ASSERT_EQ(picture.width, 5);
    ASSERT_EQ(picture.height, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            // Expected values are computed from the position, so a failure names the pixel and the
            // channel that went wrong.
            EXPECT_EQ(picture.Pixel(x, y)[0], FixtureR(x, y)) << x << "," << y;
            EXPECT_EQ(picture.Pixel(x, y)[1], FixtureG(x, y)) << x << "," << y;
            EXPECT_EQ(picture.Pixel(x, y)[2], FixtureB(x, y)) << x << "," << y;
        }
    }
}

// Writes a 7 x 5 PNG of the colour type with libpng: each pixel from
// `sample(x, y, channel)` at the bit depth.
template <typename Sample>
void WritePng(const std::string& path, int colourType, int depth, int interlace, int channels,
              Sample sample, const std::vector<png_color>& palette = {}, bool transparent = false) {
    // The callers' loops count on this 7 x 5 size. At 2 bits a sample a row is 14 bits, so it does
    // not end on a byte boundary and the padding bits are exercised too.
    const int width = 7, height = 5;
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, depth, colourType, interlace,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The palette and the transparency have to be set before png_write_info, which writes their
    // chunks ahead of the image data.
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (transparent) {
        // Index or grey level 1 is transparent.
        png_byte alpha[1] = {0};
        // One call serves both kinds. For a palette picture libpng uses the alpha array, whose
        // single entry belongs to index 0; for a grey one it uses this colour, so level 1 is
        // transparent.
        png_color_16 grey{};
        grey.gray = 1;
        png_set_tRNS(png, info, alpha, 1, &grey);
    }
    png_write_info(png, info);
    // Samples under 8 bits come one to a byte here.
    if (depth < 8) png_set_packing(png);
    // Depths of 8 and under take a byte for each sample in memory, 16 takes two. A row of 16-bit
    // RGBA is therefore 7 x 4 x 2 = 56 bytes.
    const int bytes = depth == 16 ? 2 : 1;
    std::vector<std::vector<png_byte>> rows(height,
                                            std::vector<png_byte>(width * channels * bytes, 0));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c) {
                unsigned v = sample(x, y, c);
                if (bytes == 2) {
                    // libpng expects 16-bit samples with the higher byte first. With four
                    // channels, channel 2 of pixel 1 goes to bytes 2 * (1 * 4 + 2) = 12 and 13.
                    rows[y][2 * (x * channels + c)] = static_cast<png_byte>(v >> 8);
                    rows[y][2 * (x * channels + c) + 1] = static_cast<png_byte>(v);
                } else {
                    rows[y][x * channels + c] = static_cast<png_byte>(v);
                }
            }
        }
    }
    // These point into the buffers of rows, which must neither grow nor go away until the image is
    // written. png_write_image takes all rows at once because Adam7 goes over the picture in
    // several passes, which it handles itself.
    std::vector<png_bytep> pointers;
    for (auto& row : rows) pointers.push_back(row.data());
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing pushes out what stdio may still hold, so that the reader opening this path next
    // finds the whole file.
    std::fclose(file);
}

// Over 7 x 5 pixels these three stay within a byte: R runs from 10 to 218, G from 126 to 250 and B
// from 5 to 183. A larger picture could take them out of that range.
unsigned R(int x, int y) { return 10 + 30 * x + 7 * y; }
unsigned G(int x, int y) { return 250 - 20 * x - y; }
unsigned B(int x, int y) { return 5 + 3 * x + 40 * y; }

TEST(PngReader, EveryColourTypeAndInterlacingComesOutAsRgb) {
    testsupport::ScratchDir scratch;
    // Pairs a way to write a picture with the RGB it must read back as. std::function is needed
    // here because the palette kinds capture the palette.
    struct Kind {
        const char* name;
        std::function<void(const std::string&)> write;
        std::function<std::vector<unsigned>(int, int)> expected;
    };
    auto rgb = [](int x, int y) { return std::vector<unsigned>{R(x, y), G(x, y), B(x, y)}; };
    std::vector<png_color> palette;
    // One entry for each of the 7 columns, as the palette kinds use x as the index. Entry 3 is
    // (197, 27, 20), and the channels differ so that a swap would show.
    for (int i = 0; i < 7; ++i)
        palette.push_back(png_color{static_cast<png_byte>(200 - i), static_cast<png_byte>(i * 9),
                                    static_cast<png_byte>(17 + i)});
    const Kind kinds[] = {
        {"interlaced rgb",
         [](const std::string& p) {
             WritePng(p, PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_ADAM7, 3, [](int x, int y, int c) {
                 return c == 0 ? R(x, y) : c == 1 ? G(x, y) : B(x, y);
             });
         },
         rgb},
        {"16-bit rgba",
         [](const std::string& p) {
             WritePng(p, PNG_COLOR_TYPE_RGB_ALPHA, 16, PNG_INTERLACE_NONE, 4,
                      [](int x, int y, int c) {
                          // Alpha is dropped; 16 bits keep their upper byte.
                          unsigned v = c == 0 ? R(x, y) : c == 1 ? G(x, y) : c == 2 ? B(x, y) : 9;
                          // Multiplying by 257 repeats the byte: 218 (DA) becomes DADA, so the
                          // upper byte is the value expected. The low alpha of 9 would darken the
                          // pixels visibly if it were blended in instead of dropped.
                          return v * 257;
                      });
         },
         rgb},
        {"grey",
         [](const std::string& p) {
             WritePng(p, PNG_COLOR_TYPE_GRAY, 8, PNG_INTERLACE_NONE, 1,
                      [](int x, int y, int) { return R(x, y); });
         },
         [](int x, int y) {
             return std::vector<unsigned>{R(x, y), R(x, y), R(x, y)};
         }},
        {"2-bit grey",
         [](const std::string& p) {
             WritePng(p, PNG_COLOR_TYPE_GRAY, 2, PNG_INTERLACE_NONE, 1,
                      [](int x, int y, int) { return static_cast<unsigned>((x + y) % 4); });
         },
         [](int x, int y) {
             // Two bits give levels 0 to 3, spread over the full range by 255 / 3 = 85: 0, 85,
             // 170, 255.
             unsigned v = 85u * static_cast<unsigned>((x + y) % 4);
             return std::vector<unsigned>{v, v, v};
         }},
        {"palette",
         [&palette](const std::string& p) {
             WritePng(
                 p, PNG_COLOR_TYPE_PALETTE, 8, PNG_INTERLACE_NONE, 1,
                 [](int x, int, int) { return static_cast<unsigned>(x); }, palette);
         },
         [&palette](int x, int) {
             return std::vector<unsigned>{palette[x].red, palette[x].green, palette[x].blue};
         }},
        {"palette with transparency",
         [&palette](const std::string& p) {
             WritePng(
                 p, PNG_COLOR_TYPE_PALETTE, 8, PNG_INTERLACE_NONE, 1,
                 [](int x, int, int) { return static_cast<unsigned>(x); }, palette, true);
         },
         [&palette](int x, int) {
             // The same colours as without transparency: column 0 uses the transparent entry and
             // must still come out as (200, 0, 17).
             return std::vector<unsigned>{palette[x].red, palette[x].green, palette[x].blue};
         }},
        {"2-bit grey with transparency",
         [](const std::string& p) {
             WritePng(
                 p, PNG_COLOR_TYPE_GRAY, 2, PNG_INTERLACE_NONE, 1,
                 [](int x, int y, int) { return static_cast<unsigned>((x + y) % 4); }, {}, true);
         },
         [](int x, int y) {
             // Level 1 is the transparent one, yet it must read as plain grey 85 like any other.
             unsigned v = 85u * static_cast<unsigned>((x + y) % 4);
             return std::vector<unsigned>{v, v, v};
         }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // Every kind uses the same path; opening it with "wb" empties the file left by the kind
        // before.
        const std::string path = scratch.File("kind.png");
        kind.write(path);
        pictures::PictureKeeper keeper;
        std::string error, printed;
        ASSERT_TRUE(Read(path, &keeper, &error, &printed)) << error;
        ASSERT_EQ(keeper.Picture().width, 7);
        ASSERT_EQ(keeper.Picture().height, 5);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 7; ++x) {
                const uint8_t* p = keeper.Picture().Pixel(x, y);
                EXPECT_EQ((std::vector<unsigned>{p[0], p[1], p[2]}), kind.expected(x, y))
                    << x << "," << y;
            }
        }
    }
}

// A PNG of 65 bytes, its IHDR, an IDAT of nothing and IEND, that declares 16384 x 16384 pixels, interlaced or not: refused by
// its size before its rows are begun or an interlaced picture's buffer
// (768 MB) is allocated.
TEST(PngReader, APictureOverTheBudgetIsRefusedBeforeItsPixels) {
    for (int interlace : {PNG_INTERLACE_NONE, PNG_INTERLACE_ADAM7}) {
        SCOPED_TRACE(interlace);
        // Lays out a PNG chunk: the length of the data alone, the type, the data, then a CRC over
        // type and data. With correct checksums the declared size is left as the reason to refuse.
        auto chunk = [](const std::string& type, const std::string& data) {
            auto big = [](uint32_t v) {
                return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                                   static_cast<char>(v >> 8), static_cast<char>(v)};
            };
            return big(static_cast<uint32_t>(data.size())) + type + data +
                   big(picturetesting::Crc32(type + data));
        };
        // 00 00 40 00 is 16384, highest byte first. The length is given since the literal starts
        // with a zero byte.
        const std::string side("\x00\x00\x40\x00", 4);
        const std::string png =
            std::string("\x89PNG\r\n\x1a\n", 8) +
            chunk("IHDR", side + side + std::string("\x08\x02\x00\x00", 4) +
                              static_cast<char>(interlace)) +
            chunk("IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) +
            chunk("IEND", "");
        testsupport::ScratchDir scratch;
        const std::string path = scratch.File("bomb.png");
        testsupport::WriteFile(path, png);
        // Stands in for the keeper to count how often a picture is begun, which must still be 0
        // after the refusal.
        picturetesting::BeginCounter counter;
        std::string error;
        EXPECT_FALSE(pictures::ReadPng(path, &counter, &error));
        // Each side is just within its own limit, so the refusal must come from the product:
        // 268435456 pixels, four times what is allowed.
        EXPECT_EQ(error, path + ": picture of 16384 x 16384 pixels is over 67108864 pixels (64 M)");
        EXPECT_EQ(counter.begun, 0);
    }
}

}  // namespace
