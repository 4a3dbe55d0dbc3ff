// Where the emulated camera's frames come from: a source yields, for each
// frame, either a picture, which the camera makes into a frame (FrameMaker),
// or a block, which it sends as it is. The sources themselves are in
// sources/.
#ifndef VEDROLUX_RIG_FRAMESOURCE_H
#define VEDROLUX_RIG_FRAMESOURCE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "pictures/Picture.h"
#include "rig/sensor/ColorTable.h"

namespace rig {

// The memory a frame's block is to be sent in, offered to a source that
// knows the block's size before it has its bytes (a file read whole): a
// block put there goes to the object with no copy.
class BlockRoom {
  public:
    // Memory for a block of exactly `bytes`, where the object will find it;
    // null when there is none. The camera's, until the frame is sent.
    virtual uint8_t* Take(size_t bytes) = 0;

  protected:
    ~BlockRoom() = default;
};

// What a source yields for one frame.
struct SourceFrame {
    // A picture of twice the LAYER_H size of the frame to make, the
    // source's own until its next call; null when the source filled `block`.
    const pictures::RgbPicture* picture = nullptr;
    // The same number for a picture that comes again unchanged (a step of
    // the ball's roll, an entry of a playlist), so that the camera may make
    // its frame once; -1 for a picture that never comes again.
    int64_t still = -1;
    // The table to detect the picture's colours with in place of the one
    // installed in the sensor; null for the installed one.
    const sensor::ColorTable* table = nullptr;
    // Where a source that yields a block puts its exact bytes: the memory
    // of an earlier frame, the camera's.
    std::vector<uint8_t>* block = nullptr;
    // Where the source may put the block instead, when it can; null when the
    // camera offers none. A source that did sets `placed`: the block is then
    // the bytes it asked `room` for last, and `block` is not the frame's.
    BlockRoom* room = nullptr;
    bool placed = false;
};

class FrameSource {
  public:
    virtual ~FrameSource() = default;
    // Yields frame `frameIndex` (0, 1, ...: the camera asks in increasing
    // order, and skips the frames it lost) into `frame`: its picture, or its
    // block in `frame->block`. False when the source has no such frame, or
    // on an error, which `error` then names.
    virtual bool Next(int64_t frameIndex, SourceFrame* frame, std::string* error) = 0;
    // The frames are a recording of what a camera delivered, not what a
    // camera sees: by default the camera delivers them in turn.
    virtual bool Recorded() const { return false; }
    // How many frames it holds; -1 when it has no end.
    virtual int64_t Length() const { return -1; }
};

}  // namespace rig

#endif
