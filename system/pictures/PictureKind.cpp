/*
 * Tells a picture's kind from its first bytes and its size, whatever its name, so that a reader
 * can turn away another kind by naming it. RefuseOtherKind asks PictureKindOfFile, which reads the
 * opening bytes for PictureKindOf. An empty answer, for an unknown kind or a file that does not
 * open, is let through, and the reader goes on to its own checks.
 */
#include "pictures/PictureKind.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "files/RegularFile.h"

namespace pictures {

namespace {

bool StartsWith(const uint8_t* bytes, size_t size, const char* signature, size_t length) {
    return size >= length && std::memcmp(bytes, signature, length) == 0;
}

bool IsSpace(uint8_t byte) { return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r'; }

}  // namespace

std::string PictureKindOf(const uint8_t* bytes, size_t size, uint64_t fileSize) {
    if (StartsWith(bytes, size, "\x89PNG\r\n\x1a\n", 8)) return "a PNG picture";
    if (StartsWith(bytes, size, "\xff\xd8\xff", 3)) return "a JPEG picture";
    if (StartsWith(bytes, size, "GIF87a", 6) || StartsWith(bytes, size, "GIF89a", 6))
        return "a GIF picture";
    if (StartsWith(bytes, size, "BM", 2) && size >= 14) {
        // Two letters could begin any text, so the little-endian size in the header must match the
        // file's too. The top byte is widened before its shift, which could otherwise reach an
        // int's sign bit.
        const uint32_t stated =
            bytes[2] | bytes[3] << 8 | bytes[4] << 16 | static_cast<uint32_t>(bytes[5]) << 24;
        if (stated == fileSize) return "a BMP picture";
    }
    // Without the space after the digit, text such as "P30" would pass for a picture.
    if (size >= 3 && bytes[0] == 'P' && IsSpace(bytes[2])) {
        if (bytes[1] == '3' || bytes[1] == '6') return "a PPM picture";
        if (bytes[1] == '2' || bytes[1] == '5') return "a PGM picture";
        if (bytes[1] == '1' || bytes[1] == '4') return "a PBM picture";
    }
    return "";
}

std::string PictureKindOfFile(const std::string& path) {
    struct stat info;
    std::string error;
    FILE* file = files::OpenRegularFile(path, &info, &error);
    if (file == nullptr) return "";
    uint8_t bytes[PICTURE_SIGNATURE_BYTES];
    // A short file just gives a smaller count, which PictureKindOf checks before it looks at the
    // bytes.
    const size_t got = std::fread(bytes, 1, sizeof bytes, file);
    std::fclose(file);
    return PictureKindOf(bytes, got, static_cast<uint64_t>(info.st_size));
}

bool RefuseOtherKind(const std::string& path, const char* expected, std::string* error,
                     const char* alsoExpected) {
    const std::string kind = PictureKindOfFile(path);
    // Kinds are compared as text, so callers must pass the very words PictureKindOf returns, such
    // as "a JPEG picture".
    if (kind.empty() || kind == expected || (alsoExpected != nullptr && kind == alsoExpected))
        return true;
    *error = path + ": " + kind + ", not " + expected +
             (alsoExpected != nullptr ? std::string(" or ") + alsoExpected : std::string());
    return false;
}

}  // namespace pictures
