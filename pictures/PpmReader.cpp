/*
 * Streams a P6 picture into a PictureSink row by row, holding one row in memory at a time. ReadPpm
 * opens and closes the file; in between, ReadRows checks the signature, the header numbers, maxval
 * and the size, then calls the sink's Begin once ahead of the first Row. The helpers share only
 * the file position. A file that ends early fails after the sink has already received the rows
 * before the break.
 */
#include "pictures/PpmReader.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "files/RegularFile.h"

namespace pictures {

namespace {

// Skips white space and comments ("#" to the end of the line).
void SkipSpace(FILE* file) {
    int c;
    while ((c = std::fgetc(file)) != EOF) {
        if (c == '#') {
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
        // Nine digits give at most 999999999, so the later casts to int32_t keep the value.
        // Leading zeros count too: 0000000255 is refused.
        if (++digits > 9) return false;
        number = number * 10 + (c - '0');
    }
    // The byte that ended the number goes back because after maxval it is the separator ReadRows
    // consumes; without this, the first sample would be taken for it.
    if (c != EOF) std::ungetc(c, file);
    *value = number;
    return true;
}

bool Fail(const std::string& path, const std::string& reason, std::string* error) {
    *error = path + ": " + reason;
    return false;
}

bool ReadRows(FILE* file, const std::string& path, PictureSink* sink, std::string* error) {
    if (std::fgetc(file) != 'P' || std::fgetc(file) != '6')
        return Fail(path, "not a binary PPM picture (no P6 signature)", error);
    int64_t width, height, maxval;
    if (!ReadNumber(file, &width) || !ReadNumber(file, &height) || !ReadNumber(file, &maxval))
        return Fail(path, "PPM header is cut short or malformed", error);
    // Exactly one white space character ends the header.
    int c = std::fgetc(file);
    // SkipSpace would be wrong here: a first sample of 32 or 35 would pass for a space or a "#".
    if (c == EOF || !std::isspace(c))
        return Fail(path, "PPM header is cut short or malformed", error);
    if (maxval != 255)
        return Fail(path, "PPM maxval " + std::to_string(maxval) + " (only 255 is read)", error);
    if (!CheckPictureSize(path, width, height, error)) return false;
    std::vector<uint8_t> row;
    try {
        row.resize(3 * static_cast<size_t>(width));
    } catch (const std::bad_alloc&) {
        return Fail(path, "no memory for a row", error);
    }
    std::string reason;
    if (!sink->Begin(static_cast<int32_t>(width), static_cast<int32_t>(height), &reason))
        return Fail(path, reason, error);
    for (int64_t y = 0; y < height; ++y) {
        if (std::fread(row.data(), 1, row.size(), file) != row.size()) {
            return Fail(path,
                        "truncated: the file ends in row " + std::to_string(y) + " of " +
                            std::to_string(height),
                        error);
        }
        // The next pass overwrites the same buffer, so a sink must copy whatever it keeps.
        sink->Row(row.data());
    }
    return true;
}

}  // namespace

bool ReadPpm(const std::string& path, PictureSink* sink, std::string* error) {
    struct stat info;
    FILE* file = files::OpenRegularFile(path, &info, error);
    if (file == nullptr) return false;
    bool read = ReadRows(file, path, sink, error);
    std::fclose(file);
    return read;
}

}  // namespace pictures
