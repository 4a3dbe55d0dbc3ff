/*
 * Measures the brightness of one layer of a frame block, smooths it over frames and packs the
 * results into bytes. NotifyImage calls RegionRoom first, since its result bounds what
 * MeanLuminance may read, then Smoothed with the frame count already raised, and WriteLevelRecord
 * last. Nothing is kept here between calls: the caller holds the level and the counts.
 */
#include "lightmeter/Level.h"

namespace {

// The block: a 192-byte header, then the four layer records of 32 bytes;
// LAYER_L's is the third. Offsets of a record's fields.
const size_t LAYER_L_RECORD = 192 + 2 * 32;
const size_t RECORD_FORMAT = 0;
const size_t RECORD_DATA_OFFSET = 12;
const size_t RECORD_WIDTH = 20;
const size_t RECORD_HEIGHT = 24;
// Y, Cr and Cb: a row is the Y samples, then the Cr, then the Cb.
const int32_t FORMAT_YCRCB = 19;
const uint64_t BANDS = 3;

// Assembled unsigned, because shifting a byte into the sign bit of a signed int is not well
// defined in C++98.
int32_t LoadInt32(const uint8_t* p) {
    uint32_t v = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                 static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    return static_cast<int32_t>(v);
}

void StoreUint32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

}  // namespace

bool MeanLuminance(const uint8_t* block, size_t room, uint32_t* mean) {
    if (block == NULL || room < LAYER_L_RECORD + 32) return false;
    const uint8_t* record = block + LAYER_L_RECORD;
    const int32_t offset = LoadInt32(record + RECORD_DATA_OFFSET);
    const int32_t width = LoadInt32(record + RECORD_WIDTH);
    const int32_t height = LoadInt32(record + RECORD_HEIGHT);
    // The signs are checked before the casts to unsigned below, and a width above 0 keeps row from
    // being a zero divisor.
    if (LoadInt32(record + RECORD_FORMAT) != FORMAT_YCRCB || offset < 0 || width <= 0 ||
        height <= 0)
        return false;
    // Divided, not multiplied: the record's numbers are the camera's.
    const uint64_t row = BANDS * static_cast<uint64_t>(width);
    // The offset is tested first so that the subtraction cannot wrap. With offset 288, room 320
    // and width 4, a row is 12 bytes and 32 / 12 = 2 rows fit, so height 3 is refused.
    if (static_cast<uint64_t>(offset) > room ||
        static_cast<uint64_t>(height) > (room - static_cast<uint64_t>(offset)) / row)
        return false;
    uint64_t sum = 0;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* samples = block + offset + static_cast<size_t>(row) * y;
        // Stops at width, a third of the row, so the Cr and Cb samples are skipped.
        for (int32_t x = 0; x < width; ++x) sum += samples[x];
    }
    // Adding half the pixels rounds to nearest: a sum of 10 over 4 pixels gives (10 + 2) / 4 = 3.
    const uint64_t pixels = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    *mean = static_cast<uint32_t>((sum + pixels / 2) / pixels);
    return true;
}

void WriteLevelRecord(uint8_t* record, uint32_t frames, uint32_t mean, uint32_t smoothed,
                      uint32_t brightest) {
    StoreUint32(record, frames);
    StoreUint32(record + 4, mean);
    StoreUint32(record + 8, smoothed);
    StoreUint32(record + 12, brightest);
}

// From level 25600 (100) a mean of 108 has target 27648, so the result is 25600 + 2048 / 8 = 25856
// (101). The arithmetic is signed so that the level can fall as well. Division drops the fraction,
// so a gap under 8 no longer moves it.
uint32_t Smoothed(uint32_t level, uint32_t mean, uint32_t frames) {
    const int32_t target = static_cast<int32_t>(mean * 256);
    if (frames <= 1) return static_cast<uint32_t>(target);
    const int32_t now = static_cast<int32_t>(level);
    return static_cast<uint32_t>(now + (target - now) / 8);
}

size_t RegionRoom(const void* regionBase, size_t regionSize, const void* item) {
    const char* base = static_cast<const char*>(regionBase);
    const char* start = static_cast<const char*>(item);
    if (base == NULL || start == NULL || start < base || start > base + regionSize) return 0;
    return regionSize - static_cast<size_t>(start - base);
}
