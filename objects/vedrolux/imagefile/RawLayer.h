// One layer of a frame written byte for byte, without a header.
#ifndef VEDROLUX_IMAGEFILE_RAWLAYER_H
#define VEDROLUX_IMAGEFILE_RAWLAYER_H

#include "intake/OFbkImageVectorData.h"

// Writes the layer's width x height x bands bytes from its dataOffset to
// `path` (mode "w"): 3 bands for format 19, 6 for format 24, and LAYER_C one
// byte a sample whatever its format. A width or height of 0 gives an empty
// file. Logs one line and writes nothing for a layer outside 0 to 3, a
// format with no raw length or a size beyond 32 bits; logs "can't open" or
// "can't write" for the file. The caller makes sure the bytes lie inside the
// block's region.
void SaveRawLayer(const char* path, const OFbkImageVectorData* block, int layer);

#endif
