// Where the emulated camera's frames come from.
#ifndef VEDROLUX_RIG_FRAMESOURCE_H
#define VEDROLUX_RIG_FRAMESOURCE_H

#include <cstdint>
#include <string>
#include <vector>

namespace host {

class FrameSource {
  public:
    virtual ~FrameSource() = default;
    // Fills `block` with the exact bytes of the region of frame `frameIndex`
    // (0, 1, ...: the camera asks in increasing order, and skips the frames
    // it lost). False when the source has no such frame, or on an error,
    // which `error` then names.
    virtual bool Next(int64_t frameIndex, std::vector<uint8_t>* block, std::string* error) = 0;
    // The frames are a recording of what a camera delivered, not what a
    // camera sees: by default the camera delivers them in turn.
    virtual bool Recorded() const { return false; }
    // How many frames it holds; -1 when it has no end.
    virtual int64_t Length() const { return -1; }
};

}  // namespace host

#endif
