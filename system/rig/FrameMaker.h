// The camera's one place of making frames: a source's picture becomes a
// block through the sensor (SynthesizeFrame) with the table installed in
// it, or the one the source names; a block comes as the source gave it.
#ifndef VEDROLUX_RIG_FRAMEMAKER_H
#define VEDROLUX_RIG_FRAMEMAKER_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "rig/FrameSource.h"
#include "rig/sensor/ColorTable.h"

namespace rig {

class FrameMaker {
  public:
    // Pictures go through the sensor with `sensorTable` (an empty table,
    // one that detects nothing, when none is given), unless the source
    // names a table of its own. The table is the caller's.
    explicit FrameMaker(const sensor::ColorTable* sensorTable = nullptr)
        : sensorTable_(sensorTable) {}

    // The block of frame `frameIndex` of `source` in `block`, or in memory
    // of `room` where the source could put it there (`*placed` then). False
    // when the source has none, or on the source's error, which `error`
    // names.
    bool Next(FrameSource& source, int64_t frameIndex, std::vector<uint8_t>* block,
              std::string* error, BlockRoom* room = nullptr, bool* placed = nullptr);

  private:
    // A still's frame as made once, with the channels it was detected with:
    // the frame of another index is the same bytes renumbered.
    struct Made {
        std::vector<uint8_t> block;
        std::vector<sensor::ColorChannel> channels;
    };
    const sensor::ColorTable* sensorTable_;
    std::map<int64_t, Made> made_;
    size_t madeBytes_ = 0;
};

}  // namespace rig

#endif
