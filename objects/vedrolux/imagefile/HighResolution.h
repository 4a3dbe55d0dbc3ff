// The double-resolution luminance image rebuilt from a layer's detail bands.
#ifndef VEDROLUX_IMAGEFILE_HIGHRESOLUTION_H
#define VEDROLUX_IMAGEFILE_HIGHRESOLUTION_H

#include <stdint.h>

#include "intake/OFbkImageVectorData.h"

// Rebuilds the 2w x 2h grey image of a w x h layer of format 24 into a new
// buffer (rows top first, no gap between them) that the caller frees with
// FreeHighResolution. On failure: false, *image null, *width and *height 0;
// LAYER_C and a failed allocation say nothing, a layer without detail bands
// or of a size beyond 32 bits logs one line. The caller makes sure the
// layer lies inside the block's region.
bool ReconstructHighResolution(const OFbkImageVectorData* block, int layer, uint8_t** image,
                               int32_t* width, int32_t* height);

// Frees a buffer of ReconstructHighResolution; null does nothing.
void FreeHighResolution(uint8_t* image);

#endif
