// Whether a layer of a block can be read without leaving the block's region.
#ifndef VEDROLUX_INTAKE_LAYERCHECK_H
#define VEDROLUX_INTAKE_LAYERCHECK_H

#include <cstddef>

#include "intake/OFbkImageVectorData.h"

// True when the region of `regionSize` bytes holds the four layer records,
// the layer's width and height are positive, and its data (dataOffset plus
// its format's row stride times height) lies inside the region. A format
// the system does not know has no rows to check, except in LAYER_C, whose
// raw dump takes one byte a sample whatever the format. Overflow-safe for
// any record contents.
bool LayerFitsRegion(const OFbkImageVectorData* block, size_t regionSize, int layer);

// True when LAYER_H fits and its BAND_Y tag row holds the twelve bytes of
// the tag information.
bool TagRowFitsRegion(const OFbkImageVectorData* block, size_t regionSize);

#endif
