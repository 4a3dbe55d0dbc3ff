// An inline SVG chart of the eight colour frequencies over the delivered
// frames, with the dropped frames marked on the time axis.
#ifndef VEDROLUX_INSPECT_FREQUENCYCHART_H
#define VEDROLUX_INSPECT_FREQUENCYCHART_H

#include <string>
#include <vector>

#include "inspect/FrameLedger.h"

namespace host {

// The colour a channel's line and its label share.
extern const char* const CHANNEL_COLOURS[8];

// The <svg> element. Frames without a tag break the lines; more frames than
// the chart has room for are averaged in groups.
std::string FrequencyChart(const std::vector<FrameRecord>& frames);

}  // namespace host

#endif
