#include "rig/FrameMaker.h"

#include <cstring>

#include "rig/sensor/FrameSynthesis.h"

namespace rig {

namespace {

// The frames of stills are kept up to this many bytes in all.
const size_t KEPT_STILL_BYTES = size_t(32) << 20;

bool SameChannels(const std::vector<sensor::ColorChannel>& a,
                  const std::vector<sensor::ColorChannel>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].bit != b[i].bit ||
            std::memcmp(a[i].entries, b[i].entries, sizeof a[i].entries) != 0)
            return false;
    }
    return true;
}

// What a sensor with no table installed detects: nothing.
const sensor::ColorTable NO_TABLE;

}  // namespace

bool FrameMaker::Next(FrameSource& source, int64_t frameIndex, std::vector<uint8_t>* block,
                      std::string* error, BlockRoom* room, bool* placed) {
    SourceFrame frame;
    frame.block = block;
    frame.room = room;
    if (placed != nullptr) *placed = false;
    if (!source.Next(frameIndex, &frame, error)) return false;
    if (frame.picture == nullptr) {
        if (placed != nullptr) *placed = room != nullptr && frame.placed;
        return true;
    }
    const sensor::ColorTable& table = frame.table != nullptr    ? *frame.table
                                      : sensorTable_ != nullptr ? *sensorTable_
                                                                : NO_TABLE;
    // A frame depends on its picture, the table and its numbers alone: a
    // still's frame is made once for a table and renumbered after.
    const sensor::FrameSize size{frame.picture->width / 2, frame.picture->height / 2};
    if (frame.still >= 0) {
        const std::map<int64_t, Made>::const_iterator found = made_.find(frame.still);
        if (found != made_.end() && SameChannels(found->second.channels, table.Channels())) {
            *block = found->second.block;
            sensor::RenumberFrame(size, frameIndex, block);
            return true;
        }
    }
    sensor::SynthesizeFrame(*frame.picture, table, frameIndex, block);
    if (frame.still < 0) return true;
    Made& made = made_[frame.still];
    madeBytes_ -= made.block.size();
    if (madeBytes_ + block->size() <= KEPT_STILL_BYTES) {
        made.block = *block;
        made.channels = table.Channels();
        madeBytes_ += block->size();
    } else {
        made_.erase(frame.still);
    }
    return true;
}

}  // namespace rig
