// vedrolux-hostile-files DIR: writes the hostile inputs docs/reliability.md
// measures the tools on: frame block files far larger than any block
// (sparse: they take no disk), decompression bombs, and files of one kind
// under another's name. Each is small on disk or made in a few seconds.
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/JpegEncoder.h"

namespace {

bool WriteBytes(const std::string& path, const std::string& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

bool Sparse(const std::string& path, uint64_t bytes) {
    return WriteBytes(path, "") && truncate(path.c_str(), static_cast<off_t>(bytes)) == 0;
}

// A PNG of `width` x `height` of one colour type whose rows are all zero,
// written whole (so that it is valid) or, with `cut`, its header and an
// empty IDAT alone.
bool Png(const std::string& path, uint32_t width, uint32_t height, int depth, int colourType,
         bool interlaced) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, width, height, depth, colourType,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(png_get_rowbytes(png, info), 0);
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (uint32_t y = 0; y < height; ++y) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

// The 69-byte PNG that says 16384 x 16384, interlaced, and holds no data.
bool PngBomb(const std::string& path) {
    auto big = [](uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 8), static_cast<char>(v)};
    };
    auto crc = [](const std::string& bytes) {
        uint32_t c = 0xFFFFFFFFu;
        for (unsigned char b : bytes) {
            c ^= b;
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return ~c;
    };
    auto chunk = [&](const std::string& type, const std::string& data) {
        return big(static_cast<uint32_t>(data.size())) + type + data + big(crc(type + data));
    };
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) +
                            chunk("IHDR", big(16384) + big(16384) + std::string("\x08\x02\x00\x00\x01", 5)) +
                            chunk("IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01\x00\x00\x00\x00", 12)) +
                            chunk("IEND", "");
    return WriteBytes(path, png);
}

enum Kind { GREY_704_SCANS, PROGRESSIVE_444, PROGRESSIVE_CMYK, EXIF_6 };

// An EXIF APP1 segment of orientation 6, little-endian.
const JOCTET EXIF_6_APP1[] = {'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0,
                              0x12, 0x01, 3, 0, 1, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0};

// A JPEG of `width` x `height`: grey in 704 progressive scans (the DC and
// each AC coefficient in its first scan at Al 10 and ten refinements), a
// progressive colour one without subsampling, a progressive CMYK one, or a
// baseline one turned by EXIF orientation 6.
bool Jpeg(const std::string& path, int width, int height, Kind kind) {
    const int components = kind == GREY_704_SCANS ? 1 : kind == PROGRESSIVE_CMYK ? 4 : 3;
    const J_COLOR_SPACE space = kind == GREY_704_SCANS     ? JCS_GRAYSCALE
                                : kind == PROGRESSIVE_CMYK ? JCS_CMYK
                                                           : JCS_RGB;
    // Read by the encoder until the file is finished.
    std::vector<jpeg_scan_info> script;
    return testsupport::EncodeJpeg(
               path, width, height, components, space,
               [kind, &script](jpeg_compress_struct* encoder) {
                   jpeg_set_quality(encoder, 90, TRUE);
                   testsupport::SampleEveryPixel(encoder);
                   if (kind == GREY_704_SCANS) {
                       script.push_back({1, {0, 0, 0, 0}, 0, 0, 0, 10});
                       for (int al = 9; al >= 0; --al)
                           script.push_back({1, {0, 0, 0, 0}, 0, 0, al + 1, al});
                       for (int k = 1; k <= 63; ++k) {
                           script.push_back({1, {0, 0, 0, 0}, k, k, 0, 10});
                           for (int al = 9; al >= 0; --al)
                               script.push_back({1, {0, 0, 0, 0}, k, k, al + 1, al});
                       }
                       encoder->scan_info = script.data();
                       encoder->num_scans = static_cast<int>(script.size());
                   } else if (kind != EXIF_6) {
                       jpeg_simple_progression(encoder);
                   }
               },
               [kind](jpeg_compress_struct* encoder) {
                   if (kind != EXIF_6) return;
                   jpeg_write_marker(encoder, JPEG_APP0 + 1, EXIF_6_APP1, sizeof EXIF_6_APP1);
               },
               [width, components](int y, uint8_t* row) {
                   const size_t length = static_cast<size_t>(width) * components;
                   for (size_t i = 0; i < length; ++i)
                       row[i] = static_cast<JSAMPLE>((i * 7 + static_cast<size_t>(y) * 3) % 256);
               })
        .empty();
}

std::string ReadAll(const std::string& path) {
    std::string bytes;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return bytes;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
    std::fclose(file);
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vedrolux-hostile-files DIR\n");
        return 2;
    }
    const std::string d = std::string(argv[1]) + "/";
    mkdir(argv[1], 0777);
    // 30 146 880: the largest block the camera makes.
    bool ok = Sparse(d + "200GB.fbk", 200ull * 1000 * 1000 * 1000) &&
              Sparse(d + "3GB.fbk", 3ull * 1000 * 1000 * 1000) &&
              Sparse(d + "one-over.fbk", 30146881) &&
              PngBomb(d + "interlaced-16384.png") &&
              Png(d + "mask-8192-1bit.png", 8192, 8192, 1, PNG_COLOR_TYPE_GRAY, false) &&
              Png(d + "interlaced-8192.png", 8192, 8192, 8, PNG_COLOR_TYPE_RGB, true) &&
              Jpeg(d + "grey-704-scans-8192.jpg", 8192, 8192, GREY_704_SCANS) &&
              Jpeg(d + "progressive-444-8192.jpg", 8192, 8192, PROGRESSIVE_444) &&
              Jpeg(d + "progressive-444-16384x8192.jpg", 16384, 8192, PROGRESSIVE_444) &&
              Jpeg(d + "progressive-cmyk-8192.jpg", 8192, 8192, PROGRESSIVE_CMYK) &&
              Jpeg(d + "exif-6.jpg", 64, 32, EXIF_6);
    // Kinds under other names.
    ok = ok && WriteBytes(d + "png-named.fbk", ReadAll(d + "mask-8192-1bit.png")) &&
         WriteBytes(d + "jpeg-named.png", ReadAll(d + "exif-6.jpg")) &&
         WriteBytes(d + "p5-named.ppm", "P5\n4 2\n255\n" + std::string(8, '\x80')) &&
         WriteBytes(d + "maxval-65535.ppm", "P6\n2 1\n65535\n" + std::string(12, '\x40'));
    if (!ok) {
        std::fprintf(stderr, "vedrolux-hostile-files: cannot write in %s\n", argv[1]);
        return 1;
    }
    return 0;
}
