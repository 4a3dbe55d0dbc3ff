// How well a table's channels find a target in marked frames: per channel
// and frame, the share of target samples detected (recall) and of the other
// samples detected (false positive rate); ignored samples count for
// neither. Shown as a plain table and as JSON.
#ifndef VEDROLUX_TOOLS_CDT_MEASURE_H
#define VEDROLUX_TOOLS_CDT_MEASURE_H

#include <cstdint>
#include <string>
#include <vector>

#include "rig/sensor/ColorTableFile.h"
#include "tools/cdt/MarkedFrame.h"

namespace cdt {

struct ChannelScore {
    int64_t targets = 0;
    int64_t detectedTargets = 0;
    int64_t others = 0;
    int64_t detectedOthers = 0;

    // 0 to 1; -1 when there is nothing to count.
    double Recall() const;
    double FalsePositiveRate() const;
    void Add(const ChannelScore& other);
};

// A channel of the table being measured: its place in the record and its
// ranges.
struct MeasuredChannel {
    int index;
    rig::sensor::ColorChannel channel;
};

struct TableScores {
    std::vector<MeasuredChannel> channels;
    std::vector<std::string> pictures;
    // scores[p][c]: frame p, channel c.
    std::vector<std::vector<ChannelScore>> scores;
    // Every frame together, per channel.
    std::vector<ChannelScore> all;
};

// Whether the sample falls inside the channel's entry for its luminance.
bool Detects(const rig::sensor::ColorChannel& channel, uint8_t y, uint8_t cr, uint8_t cb);

TableScores MeasureTable(const std::vector<MeasuredChannel>& channels,
                         const std::vector<MarkedFrame>& frames);

// One row per frame and channel, then one per channel for all frames.
std::string ScoresText(const TableScores& scores);
// One JSON object: the table file's name, the channels, each frame with
// its picture, mask and channel scores, and the totals.
std::string ScoresJson(const TableScores& scores, const std::string& table,
                       const std::vector<MarkedFrame>& frames);

}  // namespace cdt

#endif
