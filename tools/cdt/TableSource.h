// A table's channels as C++ initialisers an object's own table-building
// method can store with PutCdtWord: per channel its bit and its 32 entry
// words (entry n covers luminance 8n to 8n + 7; from its lowest byte Cr
// min, Cr max, Cb min, Cb max). C++98, like the object's code.
#ifndef VEDROLUX_TOOLS_CDT_TABLESOURCE_H
#define VEDROLUX_TOOLS_CDT_TABLESOURCE_H

#include <string>
#include <vector>

#include "rig/sensor/ColorTableFile.h"

namespace cdt {

// The word of an entry as the record stores it: Cr min in the lowest byte.
uint32_t EntryWord(const uint8_t* entry);

// `name` names the array (e.g. "LEARNT_CHANNELS"); `origin` is said in the
// first comment line (e.g. the table file's name).
std::string TableSource(const std::vector<rig::sensor::CdtChannelRecord>& channels,
                        const std::string& name, const std::string& origin);

}  // namespace cdt

#endif
