// Detecting a frame afresh with another colour table: LAYER_C made again
// from the block's own LAYER_M samples and the tag row's colour frequencies
// counted again from it, so that a recording from a robot can be seen
// through a new table. Everything else in the block stays as it was.
#ifndef VEDROLUX_SOURCES_REDETECT_H
#define VEDROLUX_SOURCES_REDETECT_H

#include <cstdint>
#include <string>
#include <vector>

#include "rig/sensor/ColorTable.h"

namespace sources {

// Rewrites LAYER_C and the frequencies of the block with `table`. False
// with a reason, the block untouched, unless LAYER_M (format 19) and
// LAYER_C (format 20, LAYER_M's size) lie inside the block, LAYER_H has a
// tag row, and neither LAYER_C nor the tag row's frequencies overlap
// LAYER_M, each other or the block's header and layer records.
bool RedetectBlock(const rig::sensor::ColorTable& table, std::vector<uint8_t>* block,
                   std::string* reason);

}  // namespace sources

#endif
