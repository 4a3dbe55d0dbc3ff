// How much of a frame block a recording keeps, and whether the block can be
// recorded at all: read from its four layer records, byte by byte.
#ifndef RECORDER_BLOCKEXTENT_H
#define RECORDER_BLOCKEXTENT_H

#include <stddef.h>
#include <stdint.h>

// A 192-byte header, then the records of layers 0 to 3, 32 bytes each.
const size_t BLOCK_HEADER_SIZE = 192;
const size_t BLOCK_RECORD_SIZE = 32;
const int BLOCK_LAYERS = 4;
const size_t BLOCK_RECORDS_END = BLOCK_HEADER_SIZE + BLOCK_LAYERS * BLOCK_RECORD_SIZE;

// `room` is the number of bytes from the block's first byte to the end of
// its region. True when the room holds the four records and every layer's
// data: a format the camera writes (19, 24 or 20: 3, 6 or 1 bytes a sample),
// width, height and dataOffset not negative, the offset inside the room and
// the data (bytes a sample times width times height from the offset) too.
// `*extent` is then the block's bytes up to the last byte any record,
// layer's data or layer's offset reaches (an empty layer's too). Otherwise
// false, with the first layer that does not fit in `*refusedLayer` (when the
// room is shorter than the records, the first whose record is cut) and
// `*extent` left alone. A layer of an unknown format is refused: where its
// data ends cannot be told, so the block could not be kept whole.
// Overflow-safe for any record contents.
bool BlockExtent(const uint8_t* block, size_t room, size_t* extent, int* refusedLayer);

// The room of an item that starts at `item` in a region of `regionSize`
// bytes from `regionBase`; 0 when the item lies outside the region.
size_t RegionRoom(const void* regionBase, size_t regionSize, const void* item);

#endif
