// Frames for the benchmarks: OFbkImageVectorData blocks of any LAYER_H size
// with a smooth or a noisy picture in every band.
#ifndef VEDROLUX_BENCH_BENCHFRAME_H
#define VEDROLUX_BENCH_BENCHFRAME_H

#include <cstdint>
#include <string>
#include <vector>

#include "intake/OFbkImageVectorData.h"

namespace bench {

enum class Picture {
    // Gradients: neighbouring samples alike, clipping in large regions.
    SMOOTH,
    // Every byte random: clipping and channel bits change from pixel to pixel.
    NOISY,
};

const char* PictureName(Picture picture);

// LAYER_H of format 24 at width x height, LAYER_M and LAYER_L of format 19
// at half and quarter size, LAYER_C of format 20 at LAYER_M's size, laid one
// after another as the camera lays them.
class BenchFrame {
  public:
    BenchFrame(int32_t width, int32_t height, Picture picture, uint32_t frameNumber = 1);

    const OFbkImageVectorData* Block() const {
        return reinterpret_cast<const OFbkImageVectorData*>(bytes_.data());
    }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }

  private:
    int32_t width_;
    int32_t height_;
    std::vector<uint8_t> bytes_;
};

// "640x480".
std::string SizeName(int32_t width, int32_t height);

}  // namespace bench

#endif
