/*
 * Locates a layer's record by address arithmetic, decodes it and follows its dataOffset to the
 * samples; no range is checked here.
 */
#include "intake/OFbkImageVectorData.h"

#include <cstddef>

namespace {

int32_t LoadInt32(const uint8_t* p) {
    // Bytes are widened to unsigned before shifting, since a top byte of 128 or more would
    // overflow an int; FF FF FF FF gives -1.
    uint32_t v = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                 static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    return static_cast<int32_t>(v);
}

}  // namespace

const uint8_t* LayerRecord(const OFbkImageVectorData* block, int layer) {
    return reinterpret_cast<const uint8_t*>(block) + FBK_HEADER_SIZE +
           static_cast<ptrdiff_t>(FBK_LAYER_INFO_SIZE) * layer;
}

FbkLayerInfo ReadLayerInfo(const uint8_t* record) {
    FbkLayerInfo info;
    info.format = LoadInt32(record + FBK_INFO_FORMAT);
    info.frameNumber = static_cast<uint32_t>(LoadInt32(record + FBK_INFO_FRAME_NUMBER));
    info.dataOffset = LoadInt32(record + FBK_INFO_DATA_OFFSET);
    info.width = LoadInt32(record + FBK_INFO_WIDTH);
    info.height = LoadInt32(record + FBK_INFO_HEIGHT);
    return info;
}

// A negative dataOffset would point ahead of the block, so LayerFitsRegion refuses it.
const uint8_t* LayerPixels(const OFbkImageVectorData* block, int layer) {
    return reinterpret_cast<const uint8_t*>(block) +
           ReadLayerInfo(LayerRecord(block, layer)).dataOffset;
}

// Must agree with FbkBandView's width + skip: format 24 at width 100 gives 6 x 100 = 600 bytes a
// row.
int32_t LayerBandsPerRow(int32_t format) {
    switch (format) {
        case LAYER_FORMAT_YCRCB:
            return 3;
        case LAYER_FORMAT_YCRCB_DETAIL:
            return 6;
        case LAYER_FORMAT_CDT:
            return 1;
        default:
            return 0;
    }
}
