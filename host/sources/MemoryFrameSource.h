// Frames held in memory, each delivered once in order (tests, fuzzing).
#ifndef VEDROLUX_HOST_SOURCES_MEMORYFRAMESOURCE_H
#define VEDROLUX_HOST_SOURCES_MEMORYFRAMESOURCE_H

#include <string>
#include <vector>

#include "host/sources/FrameSource.h"

namespace host {

class MemoryFrameSource : public FrameSource {
  public:
    MemoryFrameSource() = default;
    explicit MemoryFrameSource(std::vector<std::vector<uint8_t>> frames)
        : frames_(std::move(frames)) {}
    void Add(std::vector<uint8_t> frame) { frames_.push_back(std::move(frame)); }

    // Copies the frame out, so the stored one stays; the frame index is ignored, since next_ alone
    // picks the frame. Once the frames are used up it returns false with block and error
    // untouched, yet a later Add makes it succeed again.
    bool Next(int64_t, std::vector<uint8_t>* block, std::string*) override {
        if (next_ >= frames_.size()) return false;
        *block = frames_[next_++];
        return true;
    }

  private:
    std::vector<std::vector<uint8_t>> frames_;
    size_t next_ = 0;
};

}  // namespace host

#endif
