#include "recorder/BlockExtent.h"

namespace {

// Byte offsets of the fields of a layer record that give its extent.
const size_t RECORD_FORMAT = 0;
const size_t RECORD_DATA_OFFSET = 12;
const size_t RECORD_WIDTH = 20;
const size_t RECORD_HEIGHT = 24;

int32_t LoadInt32(const uint8_t* p) {
    uint32_t v = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                 static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    return static_cast<int32_t>(v);
}

// Bytes a sample of the layer formats a camera writes; 0 for any other.
uint64_t BytesPerSample(int32_t format) {
    switch (format) {
        case 19:  // Y, Cr, Cb
            return 3;
        case 24:  // Y, Cr, Cb and the three luminance details
            return 6;
        case 20:  // the colour detection byte
            return 1;
        default:
            return 0;
    }
}

// Where the layer's data ends, counted from the block's first byte; false
// when it does not lie inside the room.
bool LayerEnd(const uint8_t* record, uint64_t room, uint64_t* end) {
    const uint64_t bytes = BytesPerSample(LoadInt32(record + RECORD_FORMAT));
    const int32_t offset = LoadInt32(record + RECORD_DATA_OFFSET);
    const int32_t width = LoadInt32(record + RECORD_WIDTH);
    const int32_t height = LoadInt32(record + RECORD_HEIGHT);
    if (bytes == 0 || offset < 0 || width < 0 || height < 0) return false;
    if (static_cast<uint64_t>(offset) > room) return false;
    // Divided, not multiplied: a row times the height can pass 64 bits.
    const uint64_t row = bytes * static_cast<uint64_t>(width);
    const uint64_t left = room - static_cast<uint64_t>(offset);
    if (row != 0 && static_cast<uint64_t>(height) > left / row) return false;
    // A layer of no pixels still reaches its offset: a reader checks that
    // the offset lies inside the block, so a kept block must hold it.
    *end = static_cast<uint64_t>(offset) + row * static_cast<uint64_t>(height);
    return true;
}

}  // namespace

bool BlockExtent(const uint8_t* block, size_t room, size_t* extent, int* refusedLayer) {
    if (block == NULL || room < BLOCK_RECORDS_END) {
        // The first layer whose record is cut; a cut header cuts layer 0's.
        *refusedLayer = block == NULL || room < BLOCK_HEADER_SIZE
                            ? 0
                            : static_cast<int>((room - BLOCK_HEADER_SIZE) / BLOCK_RECORD_SIZE);
        return false;
    }
    uint64_t last = BLOCK_RECORDS_END;
    for (int layer = 0; layer < BLOCK_LAYERS; ++layer) {
        uint64_t end = 0;
        if (!LayerEnd(block + BLOCK_HEADER_SIZE + BLOCK_RECORD_SIZE * layer, room, &end)) {
            *refusedLayer = layer;
            return false;
        }
        if (end > last) last = end;
    }
    // No more than the room, which is a size_t.
    *extent = static_cast<size_t>(last);
    return true;
}

size_t RegionRoom(const void* regionBase, size_t regionSize, const void* item) {
    const char* base = static_cast<const char*>(regionBase);
    const char* start = static_cast<const char*>(item);
    if (base == NULL || start == NULL || start < base || start > base + regionSize) return 0;
    return regionSize - static_cast<size_t>(start - base);
}
