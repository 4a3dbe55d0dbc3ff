/*
 * Compares a file's leading bytes with known signatures and returns the first match as a phrase
 * with its article, ready to put into a message. The bytes are only a hint: beyond the signature
 * nothing is decoded.
 */
#include "tools/common/FileKind.h"

#include <cstring>

namespace common {

namespace {

bool StartsWith(const std::vector<uint8_t>& bytes, const char* signature, size_t length) {
    // The size is checked first so that memcmp never reads past a short file.
    return bytes.size() >= length && std::memcmp(bytes.data(), signature, length) == 0;
}

bool IsSpace(uint8_t byte) { return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r'; }

}  // namespace

std::string KnownFileKind(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return "an empty file";
    if (StartsWith(bytes, "\x89PNG\r\n\x1a\n", 8)) return "a PNG picture";
    if (StartsWith(bytes, "\xff\xd8\xff", 3)) return "a JPEG picture";
    if (StartsWith(bytes, "GIF87a", 6) || StartsWith(bytes, "GIF89a", 6)) return "a GIF picture";
    // "BM" and the file's own length in the header: two letters alone could
    // begin anything.
    if (StartsWith(bytes, "BM", 2) && bytes.size() >= 14) {
        // The length is little-endian: 0x46, 0x01, 0, 0 means 326. The top byte is widened to
        // unsigned because shifting it as an int could reach the sign bit.
        const uint32_t size =
            bytes[2] | bytes[3] << 8 | bytes[4] << 16 | static_cast<uint32_t>(bytes[5]) << 24;
        if (size == bytes.size()) return "a BMP picture";
    }
    if (bytes.size() >= 3 && bytes[0] == 'P' && (bytes[1] == '3' || bytes[1] == '6') &&
        IsSpace(bytes[2]))
        return "a PPM picture";
    return "";
}

}  // namespace common
