#include "intake/FbkBandView.h"

#include <cstddef>

FbkBandView::FbkBandView(const FbkLayerInfo& info, const uint8_t* layerData, int32_t band)
    : pointer(NULL), width(info.width), height(info.height), skip(0) {
    // Widths come from the block: row arithmetic is done wide enough not to
    // overflow, and skip wraps like the platform's 32-bit field.
    const ptrdiff_t w = info.width;
    const uint32_t uw = static_cast<uint32_t>(info.width);
    switch (info.format) {
        case LAYER_FORMAT_YCRCB:
            if (band >= BAND_Y && band <= BAND_CB) pointer = layerData + band * w;
            skip = static_cast<int32_t>(2u * uw);
            break;
        case LAYER_FORMAT_YCRCB_DETAIL:
            // The detail bands follow Cb: band 4 is the fourth sub-row.
            if (band >= BAND_Y && band <= BAND_CB) pointer = layerData + band * w;
            if (band >= BAND_VDETAIL && band <= BAND_DDETAIL) pointer = layerData + (band - 1) * w;
            skip = static_cast<int32_t>(5u * uw);
            break;
        case LAYER_FORMAT_CDT:
            if (band == BAND_CDT) pointer = layerData;
            break;
        default:
            break;
    }
}

const uint8_t* FbkBandView::TagRow() const {
    return pointer + (static_cast<ptrdiff_t>(height) - 1) * (static_cast<ptrdiff_t>(width) + skip);
}

int FbkBandView::ColorFreq(int channelBit) const {
    // Channels 4 to 7 come first in the tag row, then channels 0 to 3.
    int byte;
    switch (channelBit) {
        case 1:
            byte = 8;
            break;
        case 2:
            byte = 9;
            break;
        case 4:
            byte = 10;
            break;
        case 8:
            byte = 11;
            break;
        case 16:
            byte = 4;
            break;
        case 32:
            byte = 5;
            break;
        case 64:
            byte = 6;
            break;
        case 128:
            byte = 7;
            break;
        default:
            return 0;
    }
    return TagRow()[byte];
}

unsigned FbkBandView::FieldCounter() const {
    const uint8_t* tag = TagRow();
    return tag[0] + 256u * tag[1];
}

FbkBandView BandView(const OFbkImageVectorData* block, int layer, int32_t band) {
    return FbkBandView(ReadLayerInfo(LayerRecord(block, layer)), LayerPixels(block, layer), band);
}
