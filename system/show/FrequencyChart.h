// An inline SVG chart of the eight colour frequencies over the delivered
// frames, placed by the time the camera captured them (by their delivery
// count when they carry no times), the frequency axis labelled with its
// unit, the lines broken where frames were lost, the frames after a loss
// (the camera's count, else the field counter's) and those where the field
// counter went back marked across the plot (the lost span shaded; past a
// density, a band per stretch of the plot), and ticks at round numbers.
#ifndef VEDROLUX_SHOW_FREQUENCYCHART_H
#define VEDROLUX_SHOW_FREQUENCYCHART_H

#include <cstdint>
#include <string>
#include <vector>

#include "follow/FrameLedger.h"

namespace show {

// The colour a channel's line and its label share.
extern const char* const CHANNEL_COLOURS[8];

// The smallest of 1, 2, 5, 10, 20, 50... that cuts `range` into at most
// `most` steps.
int64_t RoundStep(int64_t range, int64_t most);

// The <svg> element. Frames without a tag and losses break the lines; more
// frames than the chart has room for are averaged in groups.
std::string FrequencyChart(const std::vector<follow::FrameRecord>& frames);

}  // namespace show

#endif
