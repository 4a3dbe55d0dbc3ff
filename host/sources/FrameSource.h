// Where the emulated camera's frames come from.
#ifndef VEDROLUX_HOST_SOURCES_FRAMESOURCE_H
#define VEDROLUX_HOST_SOURCES_FRAMESOURCE_H

#include <cstdint>
#include <string>
#include <vector>

namespace host {

class FrameSource {
  public:
    virtual ~FrameSource() = default;
    // Fills `block` with the exact bytes of the next frame's region. False
    // when the source is used up, or on an error, which `error` then names.
    // `frameIndex` counts the frames the camera delivered before this one.
    virtual bool Next(int64_t frameIndex, std::vector<uint8_t>* block, std::string* error) = 0;
};

}  // namespace host

#endif
