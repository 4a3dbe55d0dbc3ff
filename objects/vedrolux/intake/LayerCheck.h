// Whether a layer of a block can be read without leaving the block's region.
#ifndef VEDROLUX_INTAKE_LAYERCHECK_H
#define VEDROLUX_INTAKE_LAYERCHECK_H

#include <stddef.h>

#include "intake/OFbkImageVectorData.h"

// `room` is the number of bytes from the block's first byte to the end of
// its region: the region's size only when the block starts at its base.

// True when the room holds the four layer records, the layer's width and
// height are not negative, its dataOffset lies inside the room, and its data
// (its format's row stride times height from dataOffset) does too. A layer
// of no pixels needs no bytes. A format the system does not know has no
// rows to check, except in LAYER_C, whose raw dump takes one byte a sample
// whatever the format. Overflow-safe for any record contents.
bool LayerFitsRegion(const OFbkImageVectorData* block, size_t room, int layer);

// True when LAYER_H fits and its BAND_Y tag row exists and holds the twelve
// bytes of the tag information.
bool TagRowFitsRegion(const OFbkImageVectorData* block, size_t room);

// The room of an item that starts at `item` in a region of `regionSize`
// bytes from `regionBase`; 0 when the item lies outside the region.
size_t ItemRoom(const void* regionBase, size_t regionSize, const void* item);

#endif
