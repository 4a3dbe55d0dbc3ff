/*
 * Finds how a JPEG's stored rows are to be turned, and turns them. ExifOrientation walks the first
 * TIFF directory through a small view over the segment and falls back to 1 wherever it cannot go
 * on. The JPEG reader asks OrientationTransposes for the size to announce, and hands the whole
 * decoded picture to Oriented only when the value is not 1.
 */
#include "pictures/ExifOrientation.h"

#include <cstring>

namespace pictures {

namespace {

const uint16_t TAG_ORIENTATION = 0x0112;
const uint16_t TYPE_SHORT = 3;
// "Exif\0\0", then the TIFF header: byte order, 42, the offset of IFD0.
const size_t EXIF_HEADER_BYTES = 6;
const size_t TIFF_HEADER_BYTES = 8;
const size_t IFD_ENTRY_BYTES = 12;

// Offsets count from the byte-order mark, as TIFF's own do, not from the start of the segment.
// Get16 and Get32 check nothing: the bytes must be covered by Has or by an earlier size check.
struct Tiff {
    const uint8_t* bytes;
    size_t size;
    bool little;

    // Compares with what is left instead of adding, since at + length could wrap for a huge offset
    // and pass.
    bool Has(size_t at, size_t length) const { return at <= size && length <= size - at; }
    uint16_t Get16(size_t at) const {
        return little ? static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8)
                      : static_cast<uint16_t>(bytes[at] << 8 | bytes[at + 1]);
    }
    uint32_t Get32(size_t at) const {
        return little ? (Get16(at) | static_cast<uint32_t>(Get16(at + 2)) << 16)
                      : (static_cast<uint32_t>(Get16(at)) << 16 | Get16(at + 2));
    }
};

}  // namespace

int ExifOrientation(const uint8_t* bytes, size_t size) {
    // These 14 bytes also cover the header reads at offsets 2 and 4 below, which have no Has of
    // their own.
    if (size < EXIF_HEADER_BYTES + TIFF_HEADER_BYTES ||
        std::memcmp(bytes, "Exif\0\0", EXIF_HEADER_BYTES) != 0)
        return 1;
    Tiff tiff = {bytes + EXIF_HEADER_BYTES, size - EXIF_HEADER_BYTES, false};
    if (tiff.bytes[0] == 'I' && tiff.bytes[1] == 'I') {
        tiff.little = true;
    } else if (tiff.bytes[0] != 'M' || tiff.bytes[1] != 'M') {
        return 1;
    }
    if (tiff.Get16(2) != 42) return 1;
    const size_t ifd = tiff.Get32(4);
    if (!tiff.Has(ifd, 2)) return 1;
    const size_t entries = tiff.Get16(ifd);
    for (size_t i = 0; i < entries; ++i) {
        // The entries follow the two-byte count: with the directory at 8, entry 0 is at 10 and
        // entry 1 at 22.
        const size_t entry = ifd + 2 + i * IFD_ENTRY_BYTES;
        if (!tiff.Has(entry, IFD_ENTRY_BYTES)) return 1;
        if (tiff.Get16(entry) != TAG_ORIENTATION) continue;
        // One SHORT, held in the entry's value field itself.
        if (tiff.Get16(entry + 2) != TYPE_SHORT || tiff.Get32(entry + 4) != 1) return 1;
        const int orientation = tiff.Get16(entry + 8);
        return orientation >= 1 && orientation <= 8 ? orientation : 1;
    }
    return 1;
}

bool OrientationTransposes(int orientation) { return orientation >= 5 && orientation <= 8; }

RgbPicture Oriented(const RgbPicture& stored, int orientation) {
    const bool transposes = OrientationTransposes(orientation);
    RgbPicture seen;
    seen.width = transposes ? stored.height : stored.width;
    seen.height = transposes ? stored.width : stored.height;
    seen.rgb.resize(stored.rgb.size());
    // Limits of the seen picture: when it is transposed, lastX is the last stored row and lastY
    // the last stored column.
    const int32_t lastX = seen.width - 1;
    const int32_t lastY = seen.height - 1;
    for (int32_t y = 0; y < seen.height; ++y) {
        for (int32_t x = 0; x < seen.width; ++x) {
            // The stored pixel seen at (x, y).
            int32_t fromX = x, fromY = y;
            // For 6 and a stored picture of 3 x 2, the seen one is 2 x 3 and lastX is 1: seen (0,
            // 0) comes from stored (0, 1), the bottom left, and seen (1, 0) from stored (0, 0).
            switch (orientation) {
                case 2: fromX = lastX - x; break;
                case 3: fromX = lastX - x; fromY = lastY - y; break;
                case 4: fromY = lastY - y; break;
                case 5: fromX = y; fromY = x; break;
                case 6: fromX = y; fromY = lastX - x; break;
                case 7: fromX = lastY - y; fromY = lastX - x; break;
                case 8: fromX = lastY - y; fromY = x; break;
                default: break;
            }
            std::memcpy(seen.Pixel(x, y), stored.Pixel(fromX, fromY), 3);
        }
    }
    return seen;
}

}  // namespace pictures
