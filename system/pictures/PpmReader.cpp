/*
 * Reads binary PPM and PGM files and passes them to a PictureSink as 8-bit RGB rows. ReadPpm turns
 * away other picture kinds and opens the file; ReadRows then parses the header with ReadNumber and
 * converts one row at a time, so memory use depends on the width and not the height. The stream
 * position is the state the helpers share: each must leave it exactly where the next expects it.
 * The sink may already have rows when a truncated file makes the read fail.
 */
#include "pictures/PpmReader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "files/RegularFile.h"
#include "pictures/PictureKind.h"

namespace pictures {

namespace {

// Skips white space and comments ("#" to the end of the line).
void SkipSpace(FILE* file) {
    int c;
    while ((c = std::fgetc(file)) != EOF) {
        if (c == '#') {
            // Consumes the line end too; after "\r\n" the "\n" left over is skipped as white space
            // by the outer loop.
            while ((c = std::fgetc(file)) != EOF && c != '\n' && c != '\r') {
            }
            if (c == EOF) return;
        } else if (!std::isspace(c)) {
            std::ungetc(c, file);
            return;
        }
    }
}

// A header number; false when there is none or it has more than 9 digits.
bool ReadNumber(FILE* file, int64_t* value) {
    SkipSpace(file);
    int c = std::fgetc(file);
    if (c == EOF || !std::isdigit(c)) return false;
    int64_t number = 0;
    int digits = 0;
    for (; c != EOF && std::isdigit(c); c = std::fgetc(file)) {
        // Nine digits keep the value at most 999999999, far inside int64_t. Leading zeros count as
        // digits, so "0000000255" is refused.
        if (++digits > 9) return false;
        number = number * 10 + (c - '0');
    }
    // The character after the number goes back because, after the maxval, ReadRows must still find
    // the one white space that ends the header.
    if (c != EOF) std::ungetc(c, file);
    *value = number;
    return true;
}

bool Fail(const std::string& path, const std::string& reason, std::string* error) {
    *error = path + ": " + reason;
    return false;
}

// A sample of `maxval` as 0 to 255, rounded to nearest.
uint8_t To8Bits(uint32_t value, uint32_t maxval) {
    // Samples above maxval are clamped, which keeps the result within a byte. Below it, adding
    // half of maxval rounds: 100 of 1023 gives (25500 + 511) / 1023 = 25, where plain division
    // would give 24.
    if (value >= maxval) return 255;
    return static_cast<uint8_t>((value * 255u + maxval / 2) / maxval);
}

bool ReadRows(FILE* file, const std::string& path, PictureSink* sink, std::string* error) {
    const int p = std::fgetc(file);
    const int kind = std::fgetc(file);
    if (p != 'P' || (kind != '6' && kind != '5'))
        return Fail(path, "not a binary PPM or PGM picture (no P6 or P5 signature)", error);
    const int channels = kind == '6' ? 3 : 1;
    int64_t width, height, maxval;
    if (!ReadNumber(file, &width) || !ReadNumber(file, &height) || !ReadNumber(file, &maxval))
        return Fail(path, "PPM header is cut short or malformed", error);
    // Exactly one white space character ends the header.
    int c = std::fgetc(file);
    // SkipSpace would be wrong here: the first sample may itself have the value of a space or line
    // end, such as 32 or 10, and would be swallowed.
    if (c == EOF || !std::isspace(c))
        return Fail(path, "PPM header is cut short or malformed", error);
    if (maxval < 1 || maxval > 65535)
        return Fail(path, "PPM maxval " + std::to_string(maxval) + " (1 to 65535 are read)", error);
    if (!CheckPictureSize(path, width, height, error)) return false;
    // Samples of a maxval over 255 take two bytes, the most significant first.
    const size_t sampleBytes = maxval > 255 ? 2 : 1;
    std::vector<uint8_t> stored, row;
    try {
        // `stored` holds a row as in the file, `row` the same row as RGB. A grey picture 640 wide
        // with maxval 1023 needs 2 * 1 * 640 = 1280 bytes stored and 1920 converted.
        stored.resize(sampleBytes * channels * static_cast<size_t>(width));
        row.resize(3 * static_cast<size_t>(width));
    } catch (const std::bad_alloc&) {
        return Fail(path, "no memory for a row", error);
    }
    std::string reason;
    if (!sink->Begin(static_cast<int32_t>(width), static_cast<int32_t>(height), &reason))
        return Fail(path, reason, error);
    const uint32_t most = static_cast<uint32_t>(maxval);
    for (int64_t y = 0; y < height; ++y) {
        // A partial row is never passed on. The row in the message counts from 0, so a file ending
        // inside its first row is reported as row 0.
        if (std::fread(stored.data(), 1, stored.size(), file) != stored.size()) {
            return Fail(path,
                        "truncated: the file ends in row " + std::to_string(y) + " of " +
                            std::to_string(height),
                        error);
        }
        const uint8_t* from = stored.data();
        // With these three conditions the stored bytes are already the wanted row, and both
        // vectors have 3 * width bytes.
        if (channels == 3 && sampleBytes == 1 && most == 255) {
            std::copy(stored.begin(), stored.end(), row.begin());
        } else {
            for (size_t x = 0; x < static_cast<size_t>(width); ++x) {
                uint8_t samples[3];
                for (int k = 0; k < channels; ++k, from += sampleBytes) {
                    // Bytes 1 and 44 make 1 * 256 + 44 = 300.
                    const uint32_t value = sampleBytes == 2 ? (from[0] << 8 | from[1]) : from[0];
                    samples[k] = To8Bits(value, most);
                }
                // Only samples[0] is set for a grey picture, so it is repeated for all three
                // channels.
                for (int k = 0; k < 3; ++k) row[3 * x + k] = samples[channels == 3 ? k : 0];
            }
        }
        sink->Row(row.data());
    }
    return true;
}

}  // namespace

bool ReadPpm(const std::string& path, PictureSink* sink, std::string* error) {
    if (!RefuseOtherKind(path, "a PPM picture", error, "a PGM picture")) return false;
    struct stat info;
    FILE* file = files::OpenRegularFile(path, &info, error);
    if (file == nullptr) return false;
    bool read = ReadRows(file, path, sink, error);
    std::fclose(file);
    return read;
}

}  // namespace pictures
