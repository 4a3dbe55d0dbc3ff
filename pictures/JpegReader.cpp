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

namespace pictures {

namespace {

// A hostile progressive file could ask for its whole coefficient array;
// past this the decoder fails instead of taking the machine's memory.
const long DECODER_MEMORY_LIMIT = 1L << 30;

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
    std::vector<uint8_t> row;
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

bool Decode(JpegRead* const read, const std::string& path, PictureSink* sink, std::string* error) {
    if (setjmp(read->errors.jump)) {
        *error = path + ": " + read->errors.reason;
        return false;
    }
    jpeg_decompress_struct* decoder = &read->decoder;
    jpeg_create_decompress(decoder);
    decoder->mem->max_memory_to_use = DECODER_MEMORY_LIMIT;
    jpeg_stdio_src(decoder, read->file);
    jpeg_read_header(decoder, TRUE);
    if (!CheckPictureSize(path, decoder->image_width, decoder->image_height, error)) return false;
    // libjpeg turns no CMYK into RGB: CMYK (and YCCK, its coded form) comes
    // out as CMYK and is converted here.
    const bool cmyk =
        decoder->jpeg_color_space == JCS_CMYK || decoder->jpeg_color_space == JCS_YCCK;
    decoder->out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(decoder);
    if (decoder->output_components != (cmyk ? 4 : 3)) {
        *error = path + ": a JPEG of " + std::to_string(decoder->output_components) +
                 " components does not convert to RGB";
        return false;
    }
    // Adobe's files, the usual CMYK JPEGs, store every ink inverted.
    const bool inverted = cmyk && decoder->saw_Adobe_marker;
    std::string reason;
    if (!sink->Begin(static_cast<int32_t>(decoder->output_width),
                     static_cast<int32_t>(decoder->output_height), &reason)) {
        *error = path + ": " + reason;
        return false;
    }
    read->row.resize((cmyk ? 4 : 3) * static_cast<size_t>(decoder->output_width));
    while (decoder->output_scanline < decoder->output_height) {
        JSAMPROW row = read->row.data();
        jpeg_read_scanlines(decoder, &row, 1);
        if (cmyk) CmykToRgb(read->row.data(), decoder->output_width, inverted);
        sink->Row(read->row.data());
    }
    jpeg_finish_decompress(decoder);
    return true;
}

}  // namespace

bool ReadJpeg(const std::string& path, PictureSink* sink, std::string* error) {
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
