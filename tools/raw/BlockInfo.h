// What vedrolux-raw --info says of frame blocks without writing a file:
// each block's frame number, field counter and layers as the object's own
// readers and checks see them, and of a recording its frames, the frame
// numbers it lacks and its bytes, as text or one JSON document.
#ifndef VEDROLUX_TOOLS_RAW_BLOCKINFO_H
#define VEDROLUX_TOOLS_RAW_BLOCKINFO_H

#include <cstdint>
#include <string>
#include <vector>

namespace raw {

struct LayerInfo {
    int32_t format;
    int32_t width;
    int32_t height;
    int32_t offset;
    // Its data's bytes by its format (0 for a format the object does not know).
    uint64_t bytes;
    // The object's check: the layer's records and data lie in the block.
    bool accepted;
};

struct BlockInfo {
    std::string file;
    uint64_t bytes = 0;
    // False when the block is shorter than its header and layer records:
    // nothing else is then known.
    bool records = false;
    // LAYER_H's record's.
    uint32_t frameNumber = 0;
    // The tag row's, when it lies in the block.
    bool tag = false;
    uint16_t fieldCounter = 0;
    LayerInfo layers[4] = {};
    // Every layer and the tag row lie in the block, as the object takes a
    // frame it saves whole.
    bool accepted = false;
};

// The block's description, read with the object's own readers; reads
// nothing outside `block`.
BlockInfo DescribeBlock(const std::string& file, const std::vector<uint8_t>& block);

// Lines of text: each block's line and its layers', then for all the
// blocks one line of their count, the range of their frame numbers, the
// frame numbers missing between one and the next (frames lost while
// recording) and their bytes.
std::string InfoText(const std::vector<BlockInfo>& blocks);

// The same as one JSON document: {"blocks":N,"frames":[{"file":...,
// "bytes":...,"frameNumber":...,"fieldCounter":...,"accepted":...,
// "layers":[{"layer":"LAYER_H","format":24,...}]}],"firstFrame":...,
// "lastFrame":...,"lost":[{"from":A,"to":B}],"lostFrames":N,"bytes":N}.
std::string InfoJson(const std::vector<BlockInfo>& blocks);

}  // namespace raw

#endif
