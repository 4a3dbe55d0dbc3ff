#include "intake/LayerCheck.h"

#include <stdint.h>

#include "intake/FbkBandView.h"

namespace {

// Bytes of the tag information at the start of the tag row.
const int64_t TAG_BYTES = 12;

}  // namespace

bool LayerFitsRegion(const OFbkImageVectorData* block, size_t room, int layer) {
    if (block == NULL || layer < 0 || layer >= LAYER_COUNT) return false;
    if (room < static_cast<size_t>(FBK_RECORDS_END)) return false;
    FbkLayerInfo info = ReadLayerInfo(LayerRecord(block, layer));
    if (info.width < 0 || info.height < 0 || info.dataOffset < 0) return false;
    if (static_cast<uint64_t>(info.dataOffset) > room) return false;
    // The raw dump reads LAYER_C one byte a sample whatever its format says,
    // so its rows are never narrower than that.
    int32_t bands = LayerBandsPerRow(info.format);
    if (layer == LAYER_C && bands == 0) bands = 1;
    // Divided, not multiplied: stride times height can pass 64 bits. A
    // stride of 0 (no pixels, or no rows to read) needs no bytes.
    uint64_t stride = static_cast<uint64_t>(bands) * static_cast<uint64_t>(info.width);
    uint64_t left = room - static_cast<uint64_t>(info.dataOffset);
    return stride == 0 || static_cast<uint64_t>(info.height) <= left / stride;
}

bool TagRowFitsRegion(const OFbkImageVectorData* block, size_t room) {
    if (!LayerFitsRegion(block, room, LAYER_H)) return false;
    FbkLayerInfo info = ReadLayerInfo(LayerRecord(block, LAYER_H));
    if (info.format != LAYER_FORMAT_YCRCB && info.format != LAYER_FORMAT_YCRCB_DETAIL) return false;
    // A layer of no rows has no tag row to read.
    return info.width >= TAG_BYTES && info.height > 0;
}

size_t ItemRoom(const void* regionBase, size_t regionSize, const void* item) {
    const char* base = static_cast<const char*>(regionBase);
    const char* start = static_cast<const char*>(item);
    if (base == NULL || start == NULL || start < base || start > base + regionSize) return 0;
    return regionSize - static_cast<size_t>(start - base);
}
