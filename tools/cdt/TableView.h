// A table to look at: a picture of each channel's Cr x Cb boxes, one panel
// per luminance entry, and a plain listing of the same ranges.
//
// The picture stacks the channels in use top to bottom; each is titled
// with its index and bit, then 4 rows of 8 panels, entry 0 at the top
// left, entry 31 at the bottom right, its number in the panel's corner;
// Cb's 0 and 255 beside every row, Cr's below the last. A panel spans Cr 0 to 255 from left to
// right and Cb 0 to 255 from bottom to top, 4 levels a pixel, in the
// colours of the entry's middle luminance: dimmed outside the entry's box,
// as they are inside it, the box outlined in white.
#ifndef VEDROLUX_TOOLS_CDT_TABLEVIEW_H
#define VEDROLUX_TOOLS_CDT_TABLEVIEW_H

#include <cstdint>
#include <string>
#include <vector>

#include "pictures/Picture.h"
#include "rig/sensor/ColorTableFile.h"

namespace cdt {

// The picture of the channels; at least one channel.
pictures::RgbPicture TablePicture(const std::vector<rig::sensor::CdtChannelRecord>& channels);

// Per channel its index, bit and sensor, then one line per entry: its
// luminance, Cr and Cb ranges ("nothing" for an entry that detects none).
std::string TableListing(const std::vector<rig::sensor::CdtChannelRecord>& channels);

}  // namespace cdt

#endif
