#include "pictures/JpegReader.h"

#include <sys/stat.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
// The message codes.
#include <jerror.h>

#include "files/RegularFile.h"
#include "pictures/ExifOrientation.h"
#include "pictures/PictureKind.h"

namespace pictures {

namespace {

// A progressive file is held as its whole coefficient array: 2 bytes a
// coefficient, 64 a block, up to 4 components at full resolution, so 8
// bytes a pixel, some 512 MB for a picture of PICTURE_MAX_PIXELS. The limit
// leaves room for that and the blocks' padding, so that no picture within
// the budget is refused for it ("Backing store not supported"), while a
// hostile file still cannot take the machine's memory.
const long DECODER_MEMORY_LIMIT = 1L << 30;
static_assert(DECODER_MEMORY_LIMIT >= 8 * (PICTURE_MAX_PIXELS + 2 * 16 * 8192 + 16 * 16),
              "the coefficients of a picture within the budget fit the decoder's memory");

// Scans a progressive file may have, as djpeg -maxscans caps them: real
// encoders write about ten; each scan is a pass over the whole picture, so
// a file of thousands of tiny scans would take minutes to decode.
const int MAX_SCANS = 100;

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char reason[JMSG_LENGTH_MAX];
};

// Everything the decoding changes lives here, reached through a pointer
// that does not change between setjmp and libjpeg's error exit.
struct JpegRead {
    FILE* file = nullptr;
    jpeg_decompress_struct decoder;
    ErrorManager errors;
    jpeg_progress_mgr progress;
    std::vector<uint8_t> row;
    // The stored picture of one to be turned (EXIF orientation 2 to 8).
    RgbPicture stored;
};

void OnErrorExit(j_common_ptr decoder) {
    ErrorManager* errors = reinterpret_cast<ErrorManager*>(decoder->err);
    (*decoder->err->format_message)(decoder, errors->reason);
    std::longjmp(errors->jump, 1);
}

// Warnings are about damaged data (a file cut short is padded and reported
// as one): a picture read from such a file is not the picture, so they stop
// the read. The few about harmless header oddities do not. Trace messages
// are dropped; nothing is printed.
void OnMessage(j_common_ptr decoder, int level) {
    if (level >= 0) return;
    const int code = decoder->err->msg_code;
    if (code == JWRN_JFIF_MAJOR || code == JWRN_ADOBE_XFORM || code == JWRN_BOGUS_ICC) return;
    OnErrorExit(decoder);
}

void OnOutput(j_common_ptr) {}

// Called as the decoder goes through the file: a scan past MAX_SCANS ends
// the read as an error does.
void OnProgress(j_common_ptr common) {
    const j_decompress_ptr decoder = reinterpret_cast<j_decompress_ptr>(common);
    if (decoder->input_scan_number <= MAX_SCANS) return;
    ErrorManager* errors = reinterpret_cast<ErrorManager*>(decoder->err);
    std::snprintf(errors->reason, sizeof errors->reason,
                  "a progressive JPEG of more than %d scans", MAX_SCANS);
    std::longjmp(errors->jump, 1);
}

// In place, four bytes a pixel to three: R = (255 - C)(255 - K) / 255, and
// so on, rounded; `inverted` inks are 255 - C etc. as stored.
void CmykToRgb(uint8_t* row, JDIMENSION width, bool inverted) {
    for (JDIMENSION x = 0; x < width; ++x) {
        const uint8_t* ink = row + 4 * static_cast<size_t>(x);
        const unsigned k = inverted ? ink[3] : 255u - ink[3];
        uint8_t rgb[3];
        for (int c = 0; c < 3; ++c) {
            const unsigned clear = inverted ? ink[c] : 255u - ink[c];
            rgb[c] = static_cast<uint8_t>((clear * k + 127) / 255);
        }
        std::memcpy(row + 3 * static_cast<size_t>(x), rgb, 3);
    }
}

// The EXIF orientation of the first APP1 segment that has one; 1 for none.
int OrientationOf(j_decompress_ptr decoder) {
    for (jpeg_saved_marker_ptr marker = decoder->marker_list; marker != nullptr;
         marker = marker->next) {
        if (marker->marker != JPEG_APP0 + 1) continue;
        const int orientation = ExifOrientation(marker->data, marker->data_length);
        if (orientation != 1) return orientation;
    }
    return 1;
}

bool Decode(JpegRead* const read, const std::string& path, PictureSink* sink, std::string* error) {
    if (setjmp(read->errors.jump)) {
        *error = path + ": " + read->errors.reason;
        return false;
    }
    jpeg_decompress_struct* decoder = &read->decoder;
    jpeg_create_decompress(decoder);
    decoder->mem->max_memory_to_use = DECODER_MEMORY_LIMIT;
    read->progress.progress_monitor = OnProgress;
    decoder->progress = &read->progress;
    jpeg_stdio_src(decoder, read->file);
    // APP1 is kept for its EXIF orientation.
    jpeg_save_markers(decoder, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(decoder, TRUE);
    if (!CheckPictureSize(path, decoder->image_width, decoder->image_height, error)) return false;
    // libjpeg turns no CMYK into RGB: CMYK (and YCCK, its coded form) comes
    // out as CMYK and is converted here.
    const bool cmyk =
        decoder->jpeg_color_space == JCS_CMYK || decoder->jpeg_color_space == JCS_YCCK;
    decoder->out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    // Begun before decompressing, which reads a progressive file whole: a
    // picture its sink refuses by its size is not decoded.
    jpeg_calc_output_dimensions(decoder);
    const int orientation = OrientationOf(decoder);
    const bool transposes = OrientationTransposes(orientation);
    const int32_t width = static_cast<int32_t>(decoder->output_width);
    const int32_t height = static_cast<int32_t>(decoder->output_height);
    std::string reason;
    if (!sink->Begin(transposes ? height : width, transposes ? width : height, &reason)) {
        *error = path + ": " + reason;
        return false;
    }
    jpeg_start_decompress(decoder);
    if (decoder->output_components != (cmyk ? 4 : 3)) {
        *error = path + ": a JPEG of " + std::to_string(decoder->output_components) +
                 " components does not convert to RGB";
        return false;
    }
    // Adobe's files, the usual CMYK JPEGs, store every ink inverted.
    const bool inverted = cmyk && decoder->saw_Adobe_marker;
    read->row.resize((cmyk ? 4 : 3) * static_cast<size_t>(decoder->output_width));
    // A picture to be turned is kept whole, stored rows first.
    const size_t rowBytes = 3 * static_cast<size_t>(width);
    if (orientation != 1) {
        read->stored.width = width;
        read->stored.height = height;
        read->stored.rgb.resize(rowBytes * static_cast<size_t>(height));
    }
    while (decoder->output_scanline < decoder->output_height) {
        const JDIMENSION y = decoder->output_scanline;
        JSAMPROW row = read->row.data();
        jpeg_read_scanlines(decoder, &row, 1);
        if (cmyk) CmykToRgb(read->row.data(), decoder->output_width, inverted);
        if (orientation == 1) {
            sink->Row(read->row.data());
        } else {
            std::memcpy(read->stored.Pixel(0, static_cast<int32_t>(y)), read->row.data(), rowBytes);
        }
    }
    jpeg_finish_decompress(decoder);
    if (orientation != 1) {
        const RgbPicture seen = Oriented(read->stored, orientation);
        read->stored = RgbPicture();
        for (int32_t y = 0; y < seen.height; ++y) sink->Row(seen.Pixel(0, y));
    }
    return true;
}

}  // namespace

bool ReadJpeg(const std::string& path, PictureSink* sink, std::string* error) {
    if (!RefuseOtherKind(path, "a JPEG picture", error)) return false;
    struct stat status;
    JpegRead read;
    read.file = files::OpenRegularFile(path, &status, error);
    if (read.file == nullptr) return false;
    // jpeg_destroy_decompress must find nothing allocated if creating fails.
    std::memset(&read.decoder, 0, sizeof read.decoder);
    read.decoder.err = jpeg_std_error(&read.errors.base);
    read.errors.base.error_exit = OnErrorExit;
    read.errors.base.emit_message = OnMessage;
    read.errors.base.output_message = OnOutput;
    read.errors.reason[0] = '\0';
    bool decoded = false;
    try {
        decoded = Decode(&read, path, sink, error);
    } catch (const std::bad_alloc&) {
        *error = path + ": no memory to decode the picture";
    }
    jpeg_destroy_decompress(&read.decoder);
    std::fclose(read.file);
    return decoded;
}

}  // namespace pictures
