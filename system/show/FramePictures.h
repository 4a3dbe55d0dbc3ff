// Every layer of one frame block as pictures, made with the object's own
// readers, conversion and reconstruction: LAYER_H, LAYER_M and LAYER_L in
// colour, LAYER_H's bands as grey, its rebuilt double-resolution
// luminance, and the eight colour detection channels of LAYER_C.
#ifndef VEDROLUX_SHOW_FRAMEPICTURES_H
#define VEDROLUX_SHOW_FRAMEPICTURES_H

#include <cstdint>
#include <string>
#include <vector>

#include "follow/FrameTag.h"

namespace show {

struct LayerPicture {
    // The file it becomes, named after the object's own file where there is
    // one: "LAYER_H.png", "LAYER_HR.png", "LAYER_C0.png"; bands "y.png"...
    std::string name;
    int32_t width;
    int32_t height;
    // 3: RGB, 1: grey; rows top first.
    int channels;
    std::vector<uint8_t> pixels;
};

struct FramePictures {
    std::vector<LayerPicture> pictures;
    // One line for each layer that could not be made into pictures: it does
    // not lie in the block, or holds no such bands.
    std::vector<std::string> refused;
    bool tagRead = false;
    follow::FrameTag tag = {};
};

// The pictures of every layer of the block that lies in it; the others
// are named in `refused`. Reads nothing outside the block.
FramePictures DecodeFrameBlock(const std::vector<uint8_t>& block);

// The object's tag line of the frame: "FrameNumber %x FieldCounter %x
// ColorFreq " and eight "%d ", without the line end.
std::string TagLine(const follow::FrameTag& tag);

}  // namespace show

#endif
