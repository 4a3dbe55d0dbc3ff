/*
 * Reads an uncompressed BMP of 24 or 8 bits a pixel and hands it to a sink as RGB rows, top row
 * first, whatever order the file stores them in. ReadBmp opens and closes the file; ReadRows
 * checks header, size, palette and length before it calls the sink's Begin, so a file refused by
 * those checks never reaches the sink. A read that fails later returns false when the sink may
 * already have had some rows.
 */
#include "pictures/BmpReader.h"

#include <sys/stat.h>

#include <cstdio>
#include <new>
#include <vector>

#include "files/RegularFile.h"
#include "pictures/PictureKind.h"

namespace pictures {

namespace {

// The 14-byte file header, then the information header: its size, width,
// height (negative: rows top first), planes, bits a pixel, compression, the
// image's size, two resolutions, the colours of the palette.
const size_t FILE_HEADER_BYTES = 14;
const uint32_t INFO_HEADER_MIN_BYTES = 40;
const uint32_t COMPRESSION_NONE = 0;
const int PALETTE_MAX = 256;

// The bytes 36 00 00 00 (hex) give 54. The top byte is made unsigned before the shift, as 0x80 or
// more shifted by 24 does not fit an int.
uint32_t Little32(const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Little16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

bool Fail(const std::string& path, const std::string& reason, std::string* error) {
    *error = path + ": " + reason;
    return false;
}

bool ReadRows(FILE* file, uint64_t fileSize, const std::string& path, PictureSink* sink,
              std::string* error) {
    uint8_t header[FILE_HEADER_BYTES + INFO_HEADER_MIN_BYTES];
    if (std::fread(header, 1, sizeof header, file) != sizeof header || header[0] != 'B' ||
        header[1] != 'M')
        return Fail(path, "not a BMP picture (no BM header)", error);
    const uint32_t pixelsAt = Little32(header + 10);
    const uint8_t* info = header + FILE_HEADER_BYTES;
    const uint32_t infoBytes = Little32(info);
    // Read as signed 32 bits, then widened, so that negating a height of -2147483648 below cannot
    // overflow.
    const int64_t width = static_cast<int32_t>(Little32(info + 4));
    const int64_t storedHeight = static_cast<int32_t>(Little32(info + 8));
    const uint16_t bits = Little16(info + 14);
    const uint32_t compression = Little32(info + 16);
    const uint32_t colours = Little32(info + 32);
    if (infoBytes < INFO_HEADER_MIN_BYTES)
        return Fail(path, "a BMP of an old header (" + std::to_string(infoBytes) +
                              " bytes; 40 or more are read)", error);
    if (compression != COMPRESSION_NONE)
        return Fail(path, "a compressed BMP (compression " + std::to_string(compression) +
                              "; only uncompressed ones are read)", error);
    if (bits != 24 && bits != 8)
        return Fail(path, "a BMP of " + std::to_string(bits) +
                              " bits a pixel (24 and 8 are read)", error);
    const bool topDown = storedHeight < 0;
    const int64_t height = topDown ? -storedHeight : storedHeight;
    if (!CheckPictureSize(path, width, height, error)) return false;

    // An 8-bit picture's palette follows the information header: blue,
    // green, red and a byte unused for each colour.
    uint8_t palette[PALETTE_MAX][3] = {};
    if (bits == 8) {
        const uint32_t count = colours == 0 ? PALETTE_MAX : colours;
        if (count > PALETTE_MAX)
            return Fail(path, "a BMP palette of " + std::to_string(count) + " colours", error);
        // Counted from the header's own size, so a longer header moves the palette: 14 + 40 = 54
        // for the shortest.
        if (std::fseek(file, static_cast<long>(FILE_HEADER_BYTES + infoBytes), SEEK_SET) != 0)
            return Fail(path, "truncated: the file ends in its palette", error);
        for (uint32_t i = 0; i < count; ++i) {
            uint8_t entry[4];
            if (std::fread(entry, 1, 4, file) != 4)
                return Fail(path, "truncated: the file ends in its palette", error);
            // Stored as blue, green, red; kept as red, green, blue. Colours past `count` stay
            // black, and a one-byte pixel cannot index past 255.
            palette[i][0] = entry[2];
            palette[i][1] = entry[1];
            palette[i][2] = entry[0];
        }
    }
    // Each row is padded to a multiple of 4 bytes.
    const uint64_t stride = (static_cast<uint64_t>(width) * bits / 8 + 3) / 4 * 4;
    // Testing pixelsAt first keeps the subtraction from wrapping, and dividing avoids a product
    // that could overflow. A 24-bit picture 5 wide has 15 bytes a row, padded to 16; with 2 rows
    // from byte 54 the file needs 86 bytes, and at 85 only 31 / 16 = 1 row fits.
    if (pixelsAt > fileSize || (fileSize - pixelsAt) / stride < static_cast<uint64_t>(height))
        return Fail(path, "truncated: the file is shorter than its " + std::to_string(height) +
                              " rows", error);
    std::vector<uint8_t> stored, rgb;
    // The buffers are made before Begin, so a lack of memory is reported before the sink has
    // started.
    try {
        stored.resize(stride);
        rgb.resize(3 * static_cast<size_t>(width));
    } catch (const std::bad_alloc&) {
        return Fail(path, "no memory for a row", error);
    }
    std::string reason;
    if (!sink->Begin(static_cast<int32_t>(width), static_cast<int32_t>(height), &reason))
        return Fail(path, reason, error);
    for (int64_t y = 0; y < height; ++y) {
        // Rows go bottom-up unless the height is negative.
        const int64_t storedRow = topDown ? y : height - 1 - y;
        // With 3 rows stored bottom-up, y = 0 reads stored row 2, so each row needs its own seek.
        if (std::fseek(file, static_cast<long>(pixelsAt + storedRow * stride), SEEK_SET) != 0 ||
            std::fread(stored.data(), 1, stride, file) != stride)
            return Fail(path, "truncated: the file ends in row " + std::to_string(y) + " of " +
                                  std::to_string(height), error);
        for (int64_t x = 0; x < width; ++x) {
            uint8_t* to = &rgb[3 * static_cast<size_t>(x)];
            if (bits == 24) {
                const uint8_t* from = &stored[3 * static_cast<size_t>(x)];
                to[0] = from[2];
                to[1] = from[1];
                to[2] = from[0];
            } else {
                const uint8_t* colour = palette[stored[static_cast<size_t>(x)]];
                to[0] = colour[0];
                to[1] = colour[1];
                to[2] = colour[2];
            }
        }
        // rgb is filled again for the next row, so the sink must be done with these bytes when Row
        // returns.
        sink->Row(rgb.data());
    }
    return true;
}

}  // namespace

bool ReadBmp(const std::string& path, PictureSink* sink, std::string* error) {
    if (!RefuseOtherKind(path, "a BMP picture", error)) return false;
    struct stat info;
    FILE* file = files::OpenRegularFile(path, &info, error);
    if (file == nullptr) return false;
    const bool read = ReadRows(file, static_cast<uint64_t>(info.st_size), path, sink, error);
    std::fclose(file);
    return read;
}

}  // namespace pictures
