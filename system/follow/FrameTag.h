// What a frame block says about itself: LAYER_H's size and frame number and
// the tag information of its last luminance row, read with the object's own
// readers, and what two field counters in a row say about dropped frames.
#ifndef VEDROLUX_FOLLOW_FRAMETAG_H
#define VEDROLUX_FOLLOW_FRAMETAG_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace follow {

struct FrameTag {
    uint32_t frameNumber;
    // LAYER_H's size in samples.
    int32_t width;
    int32_t height;
    uint16_t fieldCounter;
    // Colour frequencies of channels 0 to 7 (channel bits 1 to 128).
    uint8_t colorFreq[8];
};

// False when the block is too short for LAYER_H and its tag row, or LAYER_H
// holds no luminance band with the twelve tag bytes.
bool ReadFrameTag(const uint8_t* block, size_t size, FrameTag* tag);
inline bool ReadFrameTag(const std::vector<uint8_t>& block, FrameTag* tag) {
    return ReadFrameTag(block.data(), block.size(), tag);
}

// The camera counts two interlaced fields per frame, so the field counters
// of consecutive frames differ by 2, modulo 65536. A step of s fields is
// s / 2 frame times: every frame time beyond the first, rounded up, is a
// dropped frame, ceil(s / 2) - 1. A step of 0 or of more than half the
// counter's range is the counter repeating or going back (a replay starting
// over, another recording), not a drop.
struct FieldStep {
    int64_t fields;  // 0 to 65535
    int64_t dropped;
    bool wentBack;
};
FieldStep StepBetween(uint16_t previous, uint16_t current);

}  // namespace follow

#endif
