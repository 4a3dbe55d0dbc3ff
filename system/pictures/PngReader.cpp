/*
 * Decodes a PNG file into 8-bit RGB rows and hands them, top row first, to a PictureSink. ReadPng
 * checks the signature, sets libpng up and tears it down again, and Decode does the reading in
 * between. File bytes come in through OnRead, and a libpng failure leaves through OnError, which
 * jumps back into Decode; PngRead is the state they all share. A failure can come after the sink
 * has had Begin and some rows, so what it holds is a whole picture only once ReadPng returns true.
 */
#include "pictures/PngReader.h"

#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "files/RegularFile.h"
#include "pictures/PictureKind.h"

namespace pictures {

namespace {

const size_t SIGNATURE_BYTES = 8;

// Everything the decoding changes lives here, reached through a pointer
// that does not change between setjmp and libpng's longjmp.
struct PngRead {
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    char reason[256] = {};
    std::vector<uint8_t> row;
    std::vector<uint8_t> image;
    std::vector<png_bytep> rows;
};

// libpng's errors end here: the text is kept and control goes back to the
// setjmp in Decode; its warnings are dropped.
void OnError(png_structp png, png_const_charp message) {
    PngRead* read = static_cast<PngRead*>(png_get_error_ptr(png));
    std::snprintf(read->reason, sizeof read->reason, "%s", message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void OnRead(png_structp png, png_bytep data, size_t length) {
    PngRead* read = static_cast<PngRead*>(png_get_io_ptr(png));
    // png_error does not return: it goes through OnError back to Decode, so libpng never works on
    // a partly filled buffer.
    if (std::fread(data, 1, length, read->file) != length)
        png_error(png, "truncated: the file ends before the picture does");
}

bool Decode(PngRead* const read, const std::string& path, PictureSink* sink, std::string* error) {
    if (setjmp(png_jmpbuf(read->png))) {
        *error = path + ": " + read->reason;
        return false;
    }
    png_structp png = read->png;
    png_infop info = read->info;
    // ReadPng has already read the 8 signature bytes from this stream; without being told, libpng
    // would look for the signature in the bytes after them and fail.
    png_set_sig_bytes(png, SIGNATURE_BYTES);
    png_read_info(png, info);
    png_uint_32 width, height;
    int depth, colourType, interlace;
    png_get_IHDR(png, info, &width, &height, &depth, &colourType, &interlace, nullptr, nullptr);
    // Comes before any buffer is sized from the header's width and height.
    if (!CheckPictureSize(path, width, height, error)) return false;

    // To 8-bit RGB whatever the file holds.
    if (depth == 16) png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    // Transparency, in an alpha channel or a tRNS chunk that expanding
    // turns into one, is dropped.
    if ((colourType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0)
        png_set_strip_alpha(png);
    // colourType is still the header's value, whatever conversions were requested above. A palette
    // picture is therefore not matched here, and needs no match, being RGB already.
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    const int passes = png_set_interlace_handling(png);
    // Must follow every png_set_ call above: it applies them to `info`, so that png_get_rowbytes
    // below gives the converted size.
    png_read_update_info(png, info);
    const size_t rowBytes = 3 * static_cast<size_t>(width);
    // The buffers below are sized by rowBytes but filled by libpng, so the two sizes must agree.
    // At width 5 a row is 15 bytes; an alpha channel left in would make it 20 and overrun the
    // buffer.
    if (png_get_rowbytes(png, info) != rowBytes) {
        *error = path + ": PNG rows do not convert to RGB";
        return false;
    }

    std::string reason;
    if (!sink->Begin(static_cast<int32_t>(width), static_cast<int32_t>(height), &reason)) {
        *error = path + ": " + reason;
        return false;
    }
    // One pass means each row is final when read, so a single buffer is reused and overwritten by
    // the next row. An interlaced picture is held whole instead: 640 by 480 takes 1920 * 480 =
    // 921600 bytes.
    if (passes == 1) {
        read->row.resize(rowBytes);
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(png, read->row.data(), nullptr);
            sink->Row(read->row.data());
        }
    } else {
        // Interlaced rows are complete only after the last pass.
        read->image.resize(rowBytes * height);
        read->rows.resize(height);
        for (png_uint_32 y = 0; y < height; ++y) read->rows[y] = &read->image[rowBytes * y];
        png_read_image(png, read->rows.data());
        for (png_uint_32 y = 0; y < height; ++y) sink->Row(read->rows[y]);
    }
    // Reads on to the end of the PNG, so a file damaged or cut off after its last row still fails,
    // although the sink has had every row by then.
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

bool ReadPng(const std::string& path, PictureSink* sink, std::string* error) {
    if (!RefuseOtherKind(path, "a PNG picture", error)) return false;
    struct stat status;
    PngRead read;
    read.file = files::OpenRegularFile(path, &status, error);
    if (read.file == nullptr) return false;
    png_byte signature[SIGNATURE_BYTES];
    size_t got = std::fread(signature, 1, SIGNATURE_BYTES, read.file);
    if (got != SIGNATURE_BYTES || png_sig_cmp(signature, 0, SIGNATURE_BYTES) != 0) {
        std::fclose(read.file);
        *error = path + ": not a PNG picture (no PNG signature)";
        return false;
    }
    read.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &read, OnError, OnWarning);
    read.info = read.png ? png_create_info_struct(read.png) : nullptr;
    bool decoded = false;
    if (read.info == nullptr) {
        *error = path + ": no memory for the PNG decoder";
    } else {
        png_set_read_fn(read.png, &read, OnRead);
        try {
            decoded = Decode(&read, path, sink, error);
        } catch (const std::bad_alloc&) {
            *error = path + ": no memory to decode the picture";
        }
    }
    // Reached after success, a libpng error and a failed allocation alike; either pointer may
    // still be null here.
    png_destroy_read_struct(read.png ? &read.png : nullptr, read.info ? &read.info : nullptr,
                            nullptr);
    std::fclose(read.file);
    return decoded;
}

}  // namespace pictures
