// A colour detection table kept in a file: the 1344-byte record the object
// hands to OPENR::SetCdtVectorData (a 192-byte header and eight 144-byte
// channel records, 32-bit little-endian words), byte for byte. The host
// saves the object's own table in this form, vedrolux-cdt learns into it
// and the camera can detect with it in place of the installed one.
#ifndef VEDROLUX_RIG_SENSOR_COLORTABLEFILE_H
#define VEDROLUX_RIG_SENSOR_COLORTABLEFILE_H

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "rig/sensor/ColorTable.h"

namespace rig::sensor {

// One channel record of a table in use.
struct CdtChannelRecord {
    PrimitiveId sensor;
    ColorChannel channel;
};

// Whether the record's header describes the platform's layout (kind 1028,
// channels at 192, 144 bytes each, 8 of them, 0 to 8 in use) and every
// channel in use is a channel record (kind 21) with one bit. False with the
// reason, e.g. "channel 2 has bit 0x6, not one bit".
bool CheckCdtRecord(const std::vector<uint8_t>& record, std::string* reason);

// The channels in use of a checked record, in order.
std::vector<CdtChannelRecord> CdtChannelsOf(const std::vector<uint8_t>& record);

// A table with no channel in use, as a file holds it: the header and the
// channel records as OPENR::NewCdtVectorData writes them, with no region
// (identifier 0) and zeros in the bytes New leaves unwritten.
std::vector<uint8_t> EmptyCdtRecord();

// Writes channel record `index` (0 to 7) with kind 21 and makes the record
// use every channel up to it. The caller keeps the channels in use
// contiguous: `index` is at most the number in use.
void PutCdtChannel(std::vector<uint8_t>* record, int index, const CdtChannelRecord& channel);

// The camera's table of every channel in use, whatever sensor it names: a
// file is not tied to the identifier a sensor had in one run.
ColorTable ColorTableOf(const std::vector<uint8_t>& record);

// Reads and checks a table file. False with "PATH: reason" when it cannot
// be read, is not 1344 bytes long or fails CheckCdtRecord.
bool ReadColorTableFile(const std::string& path, std::vector<uint8_t>* record, std::string* error);

// Writes the record to a file beside PATH and renames it into place, so
// that PATH is either the whole new table or as it was. False with
// "PATH: reason".
bool WriteColorTableFile(const std::string& path, const std::vector<uint8_t>& record,
                         std::string* error);

}  // namespace rig::sensor

#endif
