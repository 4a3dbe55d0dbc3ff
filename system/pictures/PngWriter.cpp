/*
 * Encodes 8-bit grey or RGB pixels as a PNG in memory, and optionally stores the result as a file.
 * EncodePng checks the arguments and owns libpng's structures, Encode makes the calls that write
 * the picture, and OnWrite appends each piece of output to the caller's vector. A libpng error
 * goes through OnError back to the setjmp in Encode, with its text left in PngWrite for EncodePng
 * to report. WritePngFile touches the file only after the whole encoding has succeeded.
 */
#include "pictures/PngWriter.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/WholeFile.h"

namespace pictures {

namespace {

// Reached through a pointer that does not change between setjmp and
// libpng's longjmp.
struct PngWrite {
    png_structp png = nullptr;
    png_infop info = nullptr;
    // The caller's vector, not owned; after a failed encoding it may hold the beginning of a PNG.
    std::vector<uint8_t>* out = nullptr;
    char reason[256] = {};
};

void OnError(png_structp png, png_const_charp message) {
    PngWrite* write = static_cast<PngWrite*>(png_get_error_ptr(png));
    std::snprintf(write->reason, sizeof write->reason, "%s", message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void OnWrite(png_structp png, png_bytep data, size_t length) {
    PngWrite* write = static_cast<PngWrite*>(png_get_io_ptr(png));
    write->out->insert(write->out->end(), data, data + length);
}

// Nothing to do, as OnWrite puts the bytes straight into the vector.
void OnFlush(png_structp) {}

bool Encode(PngWrite* const write, const uint8_t* pixels, int32_t width, int32_t height,
            int channels) {
    // Reached a second time, with a nonzero value, when OnError jumps; the reason is then already
    // in `write`.
    if (setjmp(png_jmpbuf(write->png))) return false;
    png_set_write_fn(write->png, write, OnWrite, OnFlush);
    png_set_IHDR(write->png, write->info, static_cast<png_uint_32>(width),
                 static_cast<png_uint_32>(height), 8,
                 channels == 1 ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(write->png, write->info);
    // Widened to size_t before multiplying, so neither this nor the row offset below is computed
    // in 32-bit int. Rows are packed without padding: 5 RGB pixels take 15 bytes, and row 2 starts
    // at byte 30.
    const size_t rowBytes = static_cast<size_t>(width) * channels;
    for (int32_t y = 0; y < height; ++y)
        png_write_row(write->png, const_cast<png_bytep>(pixels + rowBytes * y));
    png_write_end(write->png, nullptr);
    return true;
}

}  // namespace

bool EncodePng(const uint8_t* pixels, int32_t width, int32_t height, int channels,
               std::vector<uint8_t>* png, std::string* error) {
    // Refused before the vector is cleared, so bad arguments leave its contents as they were.
    if (width < 1 || height < 1 || (channels != 1 && channels != 3)) {
        *error = "a PNG needs at least one pixel of 1 or 3 channels";
        return false;
    }
    png->clear();
    PngWrite write;
    write.out = png;
    write.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &write, OnError, OnWarning);
    write.info = write.png ? png_create_info_struct(write.png) : nullptr;
    bool encoded = false;
    // Covers both failures, since `info` stays null when `png` could not be created.
    if (write.info == nullptr) {
        *error = "no memory for the PNG encoder";
    } else {
        encoded = Encode(&write, pixels, width, height, channels);
        if (!encoded) *error = write.reason;
    }
    png_destroy_write_struct(write.png ? &write.png : nullptr, write.info ? &write.info : nullptr);
    return encoded;
}

bool WritePngFile(const std::string& path, const uint8_t* pixels, int32_t width, int32_t height,
                  int channels, std::string* error) {
    std::vector<uint8_t> png;
    std::string reason;
    if (!EncodePng(pixels, width, height, channels, &png, &reason)) {
        *error = path + ": " + reason;
        return false;
    }
    return files::WriteWholeFile(path, png.data(), png.size(), error);
}

}  // namespace pictures
