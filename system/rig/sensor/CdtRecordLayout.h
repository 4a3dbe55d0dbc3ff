// The colour detection table record as the host's platform and its table
// files read it: word offsets of the header and of one channel record.
#ifndef VEDROLUX_RIG_SENSOR_CDTRECORDLAYOUT_H
#define VEDROLUX_RIG_SENSOR_CDTRECORDLAYOUT_H

#include <cstdint>

namespace rig::sensor::cdtrecord {

// Header fields, offsets from the record's first byte.
const int HEADER_REGION_ID = 0;
const int HEADER_REGION_SIZE = 12;
const int HEADER_KIND = 16;
const int HEADER_CHANNEL_OFFSET = 20;
const int HEADER_CHANNEL_SIZE = 24;
const int HEADER_CHANNEL_CAPACITY = 28;
const int HEADER_CHANNEL_COUNT = 32;
// Words 4, 8 and 40 to 48 are 0 after New, word 36 all bits set.
const int HEADER_ALL_ONES = 36;
// Channel record fields, offsets from its first byte.
const int CHANNEL_KIND = 0;
const int CHANNEL_PRIMITIVE_ID = 4;
const int CHANNEL_BIT = 8;
const int CHANNEL_TABLE = 12;
const uint32_t TABLE_WORD_AFTER_NEW = 0x80808080u;

}  // namespace rig::sensor::cdtrecord

#endif
