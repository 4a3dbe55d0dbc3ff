// Learning one colour detection channel from marked frames: for each of the
// 32 luminance entries (Y / 8) the Cr and Cb ranges that hold the target
// samples of that entry, trimmed to a coverage and widened by a margin.
// Entries with too few samples take their ranges from their neighbours.
#ifndef VEDROLUX_TOOLS_CDT_LEARN_H
#define VEDROLUX_TOOLS_CDT_LEARN_H

#include <cstdint>
#include <string>
#include <vector>

#include "rig/sensor/ColorTable.h"
#include "tools/cdt/MarkedFrame.h"

namespace cdt {

struct LearnSettings {
    // Levels added below and above each range (clipped to 0..255).
    int margin = 2;
    // The share (0 to 1] of an entry's target samples each of its Cr and
    // Cb ranges keeps: the rest, half from either end, are outliers.
    double coverage = 1.0;
    // An entry with fewer target samples is filled from its neighbours.
    int64_t minSamples = 8;
};

// Where an entry's ranges came from.
enum EntryOrigin {
    // Its own target samples.
    ENTRY_LEARNT,
    // Between two learnt entries: each limit interpolated from the nearest
    // learnt entry below and above.
    ENTRY_INTERPOLATED,
    // Beyond the learnt entries with a few target samples: the nearest
    // learnt entry's ranges.
    ENTRY_COPIED,
    // Beyond the learnt entries without a target sample: detects nothing.
    ENTRY_EMPTY,
};

// The bytes of an entry that detects nothing: each minimum above its
// maximum (Cr 255 to 0, Cb 255 to 0).
extern const uint8_t EMPTY_ENTRY[4];

struct LearntChannel {
    rig::sensor::ColorChannel channel;
    int64_t samples[rig::sensor::COLOR_TABLE_ENTRIES];
    EntryOrigin origin[rig::sensor::COLOR_TABLE_ENTRIES];
    int64_t targetSamples;
};

// Learns the channel with bit `bit` from the target samples of `frames`.
// False with a reason when no entry has the fewest samples asked for.
bool LearnChannel(const std::vector<MarkedFrame>& frames, uint8_t bit,
                  const LearnSettings& settings, LearntChannel* learnt, std::string* error);

}  // namespace cdt

#endif
