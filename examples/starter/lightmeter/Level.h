// What the light meter reads of a frame block and what it publishes.
#ifndef LIGHTMETER_LEVEL_H
#define LIGHTMETER_LEVEL_H

#include <stddef.h>
#include <stdint.h>

// The mean luminance (0 to 255) of the block's lowest layer (LAYER_L, the
// record at 192 + 2 * 32: format 19, rows of Y, Cr and Cb samples), read
// byte by byte. `room` is the number of bytes from the block's first byte to
// its region's end. False when the layer's record or data do not lie in the
// room, the format is not 19, or the layer has no pixel.
bool MeanLuminance(const uint8_t* block, size_t room, uint32_t* mean);

// The record published for each frame, 16 bytes, every number 32 bits
// little-endian: the frames measured (1 for the first), this frame's mean
// luminance, the smoothed level (256 times the luminance: each frame moves
// it an eighth of the way to its own mean) and the brightest mean so far.
const size_t LEVEL_RECORD_SIZE = 16;
void WriteLevelRecord(uint8_t* record, uint32_t frames, uint32_t mean, uint32_t smoothed,
                      uint32_t brightest);

// The smoothed level after a frame of `mean`; the first frame sets it.
uint32_t Smoothed(uint32_t level, uint32_t mean, uint32_t frames);

// The room of an item that starts at `item` in a region of `regionSize`
// bytes from `regionBase`; 0 when the item lies outside the region.
size_t RegionRoom(const void* regionBase, size_t regionSize, const void* item);

#endif
