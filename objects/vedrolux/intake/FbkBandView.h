// A view of one band of one layer, read in place in the frame's block.
#ifndef VEDROLUX_INTAKE_FBKBANDVIEW_H
#define VEDROLUX_INTAKE_FBKBANDVIEW_H

#include <stdint.h>

#include "intake/OFbkImageVectorData.h"

// The sample at column x of row y lies at pointer + y * (width + skip) + x.
// The view owns nothing; the samples belong to the block's region.
struct FbkBandView {
    // pointer is null when the layer's format holds no such band; width and
    // height are the record's whatever the band.
    FbkBandView(const FbkLayerInfo& info, const uint8_t* layerData, int32_t band);

    // The band's last row, which carries the frame's tag information.
    const uint8_t* TagRow() const;
    // Colour frequency of the channel with this bit (1, 2, ... 128) from the
    // tag row; 0 for any other argument.
    int ColorFreq(int channelBit) const;
    // Tag row bytes 0 and 1, little-endian.
    unsigned FieldCounter() const;

    const uint8_t* pointer;
    int32_t width;
    int32_t height;
    int32_t skip;
};

// The view of `band` of `layer` of the block.
FbkBandView BandView(const OFbkImageVectorData* block, int layer, int32_t band);

#endif
