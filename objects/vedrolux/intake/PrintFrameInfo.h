// The tag line of a frame on the console.
#ifndef VEDROLUX_INTAKE_PRINTFRAMEINFO_H
#define VEDROLUX_INTAKE_PRINTFRAMEINFO_H

#include "intake/OFbkImageVectorData.h"

// Prints "FrameNumber %x FieldCounter %x ColorFreq " and the eight colour
// frequencies of channels 0 to 7, each "%d ", then the line end, from
// LAYER_H's record and the tag row of its BAND_Y. The caller makes sure that
// tag row lies inside the block's region.
void PrintFrameInfo(const OFbkImageVectorData* block);

#endif
