// Frames held in memory, a recording delivered once in order (tests, fuzzing).
#ifndef VEDROLUX_SOURCES_MEMORYFRAMESOURCE_H
#define VEDROLUX_SOURCES_MEMORYFRAMESOURCE_H

#include <string>
#include <vector>

#include "rig/FrameSource.h"

namespace sources {

// Copies the frame at the asked index into the vector that frame->block points to, so the held
// frames stay unchanged and can be read again. An index below zero or past the last frame returns
// false without setting the error text; nothing wraps round to the start.
class MemoryFrameSource : public rig::FrameSource {
  public:
    MemoryFrameSource() = default;
    explicit MemoryFrameSource(std::vector<std::vector<uint8_t>> frames)
        : frames_(std::move(frames)) {}
    void Add(std::vector<uint8_t> frame) { frames_.push_back(std::move(frame)); }

    bool Next(int64_t frameIndex, rig::SourceFrame* frame, std::string*) override {
        if (frameIndex < 0 || static_cast<uint64_t>(frameIndex) >= frames_.size()) return false;
        *frame->block = frames_[static_cast<size_t>(frameIndex)];
        return true;
    }
    bool Recorded() const override { return true; }

  private:
    std::vector<std::vector<uint8_t>> frames_;
};

}  // namespace sources

#endif
