// The dim scene's light on the ball scene's picture: red, green and blue
// each take a share of what they were (0.60, 0.45, 0.22), and the sensor
// adds noise of up to 6 levels to every component, the same for the same
// frame every time.
#ifndef VEDROLUX_SOURCES_DIMWARMLIGHT_H
#define VEDROLUX_SOURCES_DIMWARMLIGHT_H

#include <cstdint>
#include <vector>

#include "pictures/Picture.h"

namespace sources {

const int DIM_WARM_NOISE = 6;

// A well-mixed 32-bit hash of the pixel, frame and component.
uint32_t NoiseHash(uint32_t x, uint32_t y, uint32_t frame, uint32_t component);

// What the light makes of a component's level with `noise` (-6 to 6) added:
// the level times the component's share plus the noise, rounded to nearest
// and clipped.
uint8_t DimWarmLevel(int component, uint8_t level, int noise);

// The noise of component k of pixel (x, y) in frame f is
// NoiseHash(x, y, f, k) % 13 - 6.
class DimWarmLight {
  public:
    // Lights `from` into `to`, which takes its size (it may be `from`
    // itself), for frame `frameIndex`: a row at a time, the hash's terms
    // of the columns made once for the width.
    void Light(int64_t frameIndex, const pictures::RgbPicture& from, pictures::RgbPicture* to);
    // The same, pixel by pixel by the definition: the reference the tests
    // hold Light to.
    static void LightPlainly(int64_t frameIndex, const pictures::RgbPicture& from,
                             pictures::RgbPicture* to);

  private:
    int32_t width_ = -1;
    // For each component of a row: the hash's term of its column and
    // component, and its share of the level in 16 fractional bits.
    std::vector<uint32_t> columns_;
    std::vector<uint32_t> shares_;
};

}  // namespace sources

#endif
