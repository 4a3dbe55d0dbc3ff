// The picture seeds: tiny PNG and JPEG files of the kinds the readers must
// convert (grey, palette, 16-bit, alpha, interlaced; baseline, progressive,
// grey, subsampled, CMYK), written with libpng and libjpeg, and PPM files
// written by hand, each with a cut-short copy.
#include "fuzz/PictureSeeds.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include "tests/support/JpegEncoder.h"

namespace fuzzing {

namespace {

// A sample that differs by column, row and channel.
uint8_t Sample(int x, int y, int c, int depthMax) {
    // The remainder keeps the value within 0 to depthMax, which lets one function serve palette
    // indexes, packed bits and full bytes. Column 6, row 4, channel 2 with depthMax 255 gives 318
    // + 116 + 194 = 628, and 628 % 256 = 116.
    return static_cast<uint8_t>((x * 53 + y * 29 + c * 97) % (depthMax + 1));
}

bool WritePng(const std::string& path, int width, int height, int colourType, int depth,
              bool interlaced, bool transparency) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // The order of the two tests matters: a failed png also leaves info null, so png_jmpbuf is
    // reached only with a live struct. No error handler was given at creation, so libpng's own
    // reports an error by jumping back here, where setjmp then yields non-zero.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, depth, colourType,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        png_color palette[4] = {{255, 0, 128}, {0, 200, 40}, {30, 60, 250}, {250, 250, 0}};
        // Four entries cover each index the samples can take, at depth 2 as well as at depth 8,
        // because maxValue below is 3 for a palette picture.
        png_set_PLTE(png, info, palette, 4);
        if (transparency) {
            // Fewer alphas than colours is legal in PNG: index 0 becomes fully transparent, index
            // 1 half transparent, and indexes 2 and 3 stay opaque.
            png_byte alpha[2] = {0, 128};
            png_set_tRNS(png, info, alpha, 2, nullptr);
        }
    }
    // Palette and transparency must be set before this call, which writes the chunks that precede
    // the image data.
    png_write_info(png, info);
    const int channels = colourType == PNG_COLOR_TYPE_RGB          ? 3
                         : colourType == PNG_COLOR_TYPE_RGB_ALPHA  ? 4
                         : colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                   : 1;
    // Depth 1 gives 1 and depth 8 gives 255. Depth 16 is held to 255 too, since the sample
    // supplies one byte and the second is derived from it.
    const int maxValue =
        colourType == PNG_COLOR_TYPE_PALETTE ? 3 : (1 << (depth > 8 ? 8 : depth)) - 1;
    const size_t rowBytes = png_get_rowbytes(png, info);
    // The zero fill is needed by the packed depths, which OR their bits into the row. Rows are
    // rounded up to whole bytes: nine 1-bit pixels take 2.
    std::vector<std::vector<png_byte>> rows(height, std::vector<png_byte>(rowBytes, 0));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c) {
                const uint8_t v = Sample(x, y, c, maxValue);
                if (depth == 16) {
                    // PNG stores 16-bit samples high byte first. The low byte is the complement,
                    // so the two differ: a sample of 10 is stored as 0x0A 0xF5.
                    rows[y][2 * (x * channels + c)] = v;
                    rows[y][2 * (x * channels + c) + 1] = static_cast<png_byte>(255 - v);
                } else if (depth == 8) {
                    rows[y][x * channels + c] = v;
                } else {
                    // Packed samples of 1, 2 or 4 bits, the first in the high bits.
                    const int bit = x * depth;
                    // At depth 2, column 1 starts at bit 2 and is shifted left by 8 - 2 - 2 = 4,
                    // and column 3 by 0. The channel plays no part in the position, so this branch
                    // holds only for one-channel pictures, grey or palette.
                    rows[y][bit / 8] |= static_cast<png_byte>(v << (8 - depth - bit % 8));
                }
            }
        }
    }
    std::vector<png_bytep> pointers;
    for (auto& row : rows) pointers.push_back(row.data());
    // All rows are held in memory because an interlaced picture is written in several passes over
    // them; png_write_image runs those passes itself.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only on closing, so a failed fclose counts as a failed
    // write.
    return std::fclose(file) == 0;
}

enum JpegKind { JPEG_BASELINE, JPEG_PROGRESSIVE, JPEG_GREY, JPEG_SUBSAMPLED, JPEG_CMYK };

bool WriteJpeg(const std::string& path, int width, int height, JpegKind kind,
               const std::string& app1 = "") {
    // The count has to agree with the colour space chosen next, and with the stride that the row
    // callback uses to place its samples.
    const int components = kind == JPEG_GREY ? 1 : kind == JPEG_CMYK ? 4 : 3;
    const J_COLOR_SPACE space = kind == JPEG_GREY   ? JCS_GRAYSCALE
                                : kind == JPEG_CMYK ? JCS_CMYK
                                                    : JCS_RGB;
    return testsupport::EncodeJpeg(
               path, width, height, components, space,
               [kind](jpeg_compress_struct* encoder) {
                   jpeg_set_quality(encoder, 85, TRUE);
                   if (kind == JPEG_PROGRESSIVE) jpeg_simple_progression(encoder);
                   if (kind == JPEG_SUBSAMPLED) {
                       // Only component 0 is given factors of 2 by 2; the others are left as they
                       // were. Grey takes neither branch and keeps its sampling untouched.
                       encoder->comp_info[0].h_samp_factor = 2;
                       encoder->comp_info[0].v_samp_factor = 2;
                   } else if (kind != JPEG_GREY) {
                       testsupport::SampleEveryPixel(encoder);
                   }
               },
               [&app1](jpeg_compress_struct* encoder) {
                   // An empty body means no marker at all, rather than an APP1 of length zero.
                   if (app1.empty()) return;
                   jpeg_write_marker(encoder, JPEG_APP0 + 1,
                                     reinterpret_cast<const JOCTET*>(app1.data()),
                                     static_cast<unsigned>(app1.size()));
               },
               [width, components](int y, uint8_t* row) {
                   for (int x = 0; x < width; ++x)
                       for (int c = 0; c < components; ++c)
                           row[x * components + c] = Sample(x, y, c, 255);
               })
        .empty();
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first so that the file is closed even after a short write; the other way
    // round, && would skip it.
    return std::fclose(file) == 0 && written;
}

// A copy of the file cut to `keep` bytes.
bool WriteCut(const std::string& from, const std::string& to, size_t keep) {
    FILE* file = std::fopen(from.c_str(), "rb");
    if (file == nullptr) return false;
    std::string bytes(keep, '\0');
    // fread may deliver fewer bytes than asked, so the string shrinks to what was read. A file
    // shorter than `keep` is therefore copied whole, without padding.
    bytes.resize(std::fread(&bytes[0], 1, keep, file));
    std::fclose(file);
    return WriteBytes(to, bytes);
}

// The header goes in verbatim and is not compared with width and height. Each pixel adds three
// one-byte samples, so 5 by 3 puts 45 bytes after the header.
std::string Ppm(int width, int height, const std::string& header) {
    std::string bytes = header;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) bytes += static_cast<char>(Sample(x, y, c, 255));
    return bytes;
}

// A P5 or P6 picture of `width` samples a row: bytes a sample 1 or 2.
std::string Pgm(int width, int height, const std::string& header, int bytesEach) {
    std::string bytes = header;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The high byte comes first and is at most 3, so a sample reaches at most 3 * 256 +
            // 255 = 1023. One-byte samples stop at 99, which keeps them under a maximum of 100.
            if (bytesEach == 2) bytes += static_cast<char>(Sample(x, y, 1, 3));
            bytes += static_cast<char>(Sample(x, y, 0, bytesEach == 2 ? 255 : 99));
        }
    return bytes;
}

// Lowest byte first: 0x1234 in 2 bytes becomes 0x34 0x12. Bits above the requested width are
// dropped.
std::string Little(uint32_t value, int bytes) {
    std::string text;
    for (int i = 0; i < bytes; ++i) text += static_cast<char>(value >> (8 * i));
    return text;
}

// An uncompressed BMP, 24-bit or 8-bit with a grey palette.
std::string Bmp(int width, int height, int bits, bool topDown) {
    // BMP rows are padded to a multiple of four bytes: five 24-bit pixels take 15 bytes and a
    // stride of 16, seven 8-bit pixels a stride of 8.
    const int stride = (width * bits / 8 + 3) / 4 * 4;
    const int palette = bits == 8 ? 1024 : 0;
    // Pixels start after the 14-byte file header, the 40-byte info header and the palette, thus at
    // 54 or, with 8 bits, at 1078.
    const int at = 54 + palette;
    // A negative height marks rows stored from the top. The rows below are emitted in the same
    // order either way, so the two variants of a size differ in this field alone.
    std::string bytes = "BM" + Little(static_cast<uint32_t>(at + stride * height), 4) +
                        Little(0, 4) + Little(static_cast<uint32_t>(at), 4) + Little(40, 4) +
                        Little(static_cast<uint32_t>(width), 4) +
                        Little(static_cast<uint32_t>(topDown ? -height : height), 4) +
                        Little(1, 2) + Little(static_cast<uint32_t>(bits), 2) + Little(0, 4) +
                        Little(static_cast<uint32_t>(stride * height), 4) + Little(2835, 4) +
                        Little(2835, 4) + Little(bits == 8 ? 256 : 0, 4) + Little(0, 4);
    // Each entry is four bytes, three equal colour bytes and a zero, so index i shows as grey
    // level i.
    for (int i = 0; i < palette / 4; ++i) bytes += std::string(3, static_cast<char>(i)) + '\0';
    for (int y = 0; y < height; ++y) {
        std::string row;
        // x counts bytes here, not pixels: a 24-bit row of five pixels takes 15 samples, all from
        // channel 0.
        for (int x = 0; x < width * bits / 8; ++x) row += static_cast<char>(Sample(x, y, 0, 255));
        row.resize(static_cast<size_t>(stride), '\0');
        bytes += row;
    }
    return bytes;
}

// An EXIF APP1 body whose IFD0 holds `entries` entries, Orientation last.
std::string Exif(bool little, int orientation, int entries) {
    // The value 8 in four bytes is 08 00 00 00 when little and 00 00 00 08 otherwise.
    auto word = [little](uint32_t value, int bytes) {
        std::string text;
        for (int i = 0; i < bytes; ++i)
            text += static_cast<char>(value >> (8 * (little ? i : bytes - 1 - i)));
        return text;
    };
    // The explicit length 6 keeps the two zero bytes, at which a plain C string would end. Offsets
    // count from the byte-order mark, so 8 points just past this header, at the entry count.
    std::string bytes = std::string("Exif\0\0", 6) + (little ? "II" : "MM") + word(42, 2) +
                        word(8, 4) + word(static_cast<uint32_t>(entries), 2);
    // Entries are 12 bytes each. The 16-bit value fills the first half of its four-byte field in
    // both byte orders, and zeros fill the rest. Only counts 1 and 2 agree with what is written.
    if (entries == 2) bytes += word(0x0100, 2) + word(3, 2) + word(1, 4) + word(640, 2) + word(0, 2);
    // The last four zero bytes say that no further directory follows. A body with one entry is 32
    // bytes long, one with two is 44.
    bytes += word(0x0112, 2) + word(3, 2) + word(1, 4) +
             word(static_cast<uint32_t>(orientation), 2) + word(0, 2) + word(0, 4);
    return bytes;
}

}  // namespace

// The && chains stop at the first failure, so later seeds are then not written, and files already
// made stay. A cut copy must come after the file it is read from.
bool WritePictureSeeds(const std::string& root) {
    const std::string png = root + "/fuzz_png/", jpeg = root + "/fuzz_jpeg/";
    bool ok =
        WritePng(png + "rgb-7x5.png", 7, 5, PNG_COLOR_TYPE_RGB, 8, false, false) &&
        WritePng(png + "grey-9x4.png", 9, 4, PNG_COLOR_TYPE_GRAY, 8, false, false) &&
        WritePng(png + "grey-1bit-9x4.png", 9, 4, PNG_COLOR_TYPE_GRAY, 1, false, false) &&
        WritePng(png + "grey-alpha-3x3.png", 3, 3, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false) &&
        WritePng(png + "palette-2bit-5x3.png", 5, 3, PNG_COLOR_TYPE_PALETTE, 2, false, false) &&
        WritePng(png + "palette-trns-4x3.png", 4, 3, PNG_COLOR_TYPE_PALETTE, 8, false, true) &&
        WritePng(png + "rgb16-6x6.png", 6, 6, PNG_COLOR_TYPE_RGB, 16, false, false) &&
        WritePng(png + "rgba-5x5.png", 5, 5, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false) &&
        WritePng(png + "interlaced-9x9.png", 9, 9, PNG_COLOR_TYPE_RGB, 8, true, false) &&
        WritePng(png + "one-pixel.png", 1, 1, PNG_COLOR_TYPE_RGB, 8, false, false) &&
        WriteCut(png + "rgb-7x5.png", png + "truncated.png", 45) &&
        WriteJpeg(jpeg + "baseline-9x7.jpg", 9, 7, JPEG_BASELINE) &&
        WriteJpeg(jpeg + "progressive-17x9.jpg", 17, 9, JPEG_PROGRESSIVE) &&
        WriteJpeg(jpeg + "grey-9x7.jpg", 9, 7, JPEG_GREY) &&
        WriteJpeg(jpeg + "subsampled-16x16.jpg", 16, 16, JPEG_SUBSAMPLED) &&
        WriteJpeg(jpeg + "cmyk-10x4.jpg", 10, 4, JPEG_CMYK) &&
        WriteJpeg(jpeg + "one-pixel.jpg", 1, 1, JPEG_BASELINE) &&
        WriteCut(jpeg + "baseline-9x7.jpg", jpeg + "truncated.jpg", 200);
    const std::string ppm = root + "/fuzz_ppm/";
    // The truncated file keeps 11 header bytes and 9 sample bytes, three of its eight pixels. The
    // last seed borrows Pgm for a P6 picture: three pixels of three channels are passed as a width
    // of 9.
    ok = ok && WriteBytes(ppm + "rgb-5x3.ppm", Ppm(5, 3, "P6\n5 3\n255\n")) &&
         WriteBytes(ppm + "one-pixel.ppm", Ppm(1, 1, "P6 1 1 255\n")) &&
         WriteBytes(ppm + "comments-2x2.ppm",
                    Ppm(2, 2, "P6 # made by hand\n2 # width\n2\n#\n255\t")) &&
         WriteBytes(ppm + "maxval-65535.ppm", Ppm(3, 2, "P6\n3 2\n65535\n")) &&
         WriteBytes(ppm + "truncated-4x2.ppm", Ppm(4, 2, "P6\n4 2\n255\n").substr(0, 20)) &&
         WriteBytes(ppm + "grey-5x3.pgm", Pgm(5, 3, "P5\n5 3\n255\n", 1)) &&
         WriteBytes(ppm + "grey-maxval-1023-4x2.pgm", Pgm(4, 2, "P5 4 2 1023\n", 2)) &&
         WriteBytes(ppm + "maxval-100-3x2.ppm", Pgm(9, 2, "P6\n3 2\n100\n", 1));
    const std::string bmp = root + "/fuzz_bmp/";
    // Cutting at 60 leaves the 54 header bytes and two pixels of the first stored row.
    ok = ok && WriteBytes(bmp + "rgb-5x3-bottom-up.bmp", Bmp(5, 3, 24, false)) &&
         WriteBytes(bmp + "rgb-5x3-top-down.bmp", Bmp(5, 3, 24, true)) &&
         WriteBytes(bmp + "grey-7x2.bmp", Bmp(7, 2, 8, false)) &&
         WriteBytes(bmp + "one-pixel.bmp", Bmp(1, 1, 24, false)) &&
         WriteBytes(bmp + "truncated.bmp", Bmp(5, 3, 24, false).substr(0, 60));
    // EXIF APP1 bodies: each byte order, the tag after another, damaged.
    const std::string exif = root + "/fuzz_exif/";
    // The cut body ends at byte 25: 16 bytes of header and count, then 9 of the first entry's 12,
    // so the orientation entry is never reached.
    ok = ok && WriteBytes(exif + "little-6.exif", Exif(true, 6, 2)) &&
         WriteBytes(exif + "big-8.exif", Exif(false, 8, 2)) &&
         WriteBytes(exif + "big-3-only.exif", Exif(false, 3, 1)) &&
         WriteBytes(exif + "cut.exif", Exif(true, 6, 2).substr(0, 25));
    // The same as a JPEG's APP1, for the reader to turn.
    ok = ok && WriteJpeg(jpeg + "exif-6-9x7.jpg", 9, 7, JPEG_BASELINE, Exif(true, 6, 2)) &&
         WriteJpeg(jpeg + "exif-5-4x3.jpg", 4, 3, JPEG_GREY, Exif(false, 5, 1));
    return ok;
}

}  // namespace fuzzing
