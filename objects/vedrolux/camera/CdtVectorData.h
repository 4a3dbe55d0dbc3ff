// The colour detection table record as it lies in its shared region: a
// 192-byte header and eight 144-byte channel records, every field a 32-bit
// little-endian word. Written byte by byte, whatever the host's byte order.
#ifndef VEDROLUX_CAMERA_CDTVECTORDATA_H
#define VEDROLUX_CAMERA_CDTVECTORDATA_H

#include <stdint.h>

#include "platform/OPENR.h"

// 192 + 8 * 144.
const int CDT_RECORD_SIZE = 1344;

// Header fields, offsets from the record's first byte.
const int CDT_HEADER_CHANNEL_COUNT = 32;

// Channel records: the i-th at 192 + 144 * i.
const int CDT_CHANNEL_FIRST = 192;
const int CDT_CHANNEL_SIZE = 144;
const int CDT_CHANNEL_CAPACITY = 8;

// Fields of a channel record, offsets from its first byte.
const int CDT_CHANNEL_KIND = 0;
const int CDT_CHANNEL_PRIMITIVE_ID = 4;
const int CDT_CHANNEL_BIT = 8;
const int CDT_CHANNEL_TABLE = 12;

// Kind code of a channel record.
const int32_t CDT_KIND_CHANNEL = 21;
// Table entries per channel, entry n at CDT_CHANNEL_TABLE + 4 * n.
const int CDT_TABLE_ENTRIES = 32;

// Offset of channel record `index` from the record's first byte.
inline int CdtChannelOffset(int index) { return CDT_CHANNEL_FIRST + CDT_CHANNEL_SIZE * index; }

// Stores `value` at `offset`, least significant byte first.
inline void PutCdtWord(CdtVectorData* record, int offset, uint32_t value) {
    uint8_t* bytes = reinterpret_cast<uint8_t*>(record) + offset;
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

#endif
