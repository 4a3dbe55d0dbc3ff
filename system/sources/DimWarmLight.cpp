#include "sources/DimWarmLight.h"

#include <cmath>

#include "pictures/VectorClones.h"

namespace sources {

namespace {

const double DIM_WARM_GAIN[3] = {0.60, 0.45, 0.22};
const int DIM_WARM_NOISES = 2 * DIM_WARM_NOISE + 1;

// The hash's multipliers of x, y, the frame and the component.
const uint32_t HASH_X = 0x9E3779B1u;
const uint32_t HASH_Y = 0x85EBCA77u;
const uint32_t HASH_FRAME = 0xC2B2AE3Du;
const uint32_t HASH_COMPONENT = 0x27D4EB2Fu;

uint32_t Mix(uint32_t h) {
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// floor(level * gain + 0.5) is (level * share + 2^15) >> 16 with the share
// the gain in 16 fractional bits, rounded up: the share's excess moves no
// level across a half (the products' fractions are at least 0.05 from one),
// and a level exactly on a half rounds up either way. The tests compare it
// with DimWarmLevel for every level and noise.
uint32_t Share(double gain) { return static_cast<uint32_t>(std::ceil(gain * 65536)); }

// One row: `count` components of `from` lit into `to` (the same row, or
// another), the noise from the hash's column terms and the row's.
VEDROLUX_VECTOR_CLONES
void LightRow(const uint8_t* from, const uint32_t* columns, const uint32_t* shares,
              uint32_t rowTerm, size_t count, uint8_t* to) {
    for (size_t i = 0; i < count; ++i) {
        const int32_t noise = static_cast<int32_t>(Mix(columns[i] ^ rowTerm) % DIM_WARM_NOISES);
        const int32_t lit = static_cast<int32_t>((from[i] * shares[i] + 32768) >> 16) + noise -
                            DIM_WARM_NOISE;
        // Never above 255: 255 * 0.60 + 6 is 159.
        to[i] = static_cast<uint8_t>(lit < 0 ? 0 : lit);
    }
}

}  // namespace

uint32_t NoiseHash(uint32_t x, uint32_t y, uint32_t frame, uint32_t component) {
    return Mix(x * HASH_X ^ y * HASH_Y ^ frame * HASH_FRAME ^ component * HASH_COMPONENT);
}

uint8_t DimWarmLevel(int component, uint8_t level, int noise) {
    const double rounded = std::floor(level * DIM_WARM_GAIN[component] + noise + 0.5);
    return static_cast<uint8_t>(rounded < 0 ? 0 : rounded > 255 ? 255 : rounded);
}

void DimWarmLight::Light(int64_t frameIndex, const pictures::RgbPicture& from,
                         pictures::RgbPicture* to) {
    if (from.width != width_) {
        width_ = from.width;
        columns_.resize(3 * static_cast<size_t>(width_));
        shares_.resize(columns_.size());
        for (int32_t x = 0; x < width_; ++x) {
            for (uint32_t k = 0; k < 3; ++k) {
                columns_[3 * x + k] = static_cast<uint32_t>(x) * HASH_X ^ k * HASH_COMPONENT;
                shares_[3 * x + k] = Share(DIM_WARM_GAIN[k]);
            }
        }
    }
    if (to != &from) {
        to->width = from.width;
        to->height = from.height;
        to->rgb.resize(from.rgb.size());
    }
    const uint32_t frameTerm = static_cast<uint32_t>(frameIndex) * HASH_FRAME;
    const size_t row = columns_.size();
    for (int32_t y = 0; y < from.height; ++y) {
        const size_t start = row * static_cast<size_t>(y);
        LightRow(from.rgb.data() + start, columns_.data(), shares_.data(),
                 static_cast<uint32_t>(y) * HASH_Y ^ frameTerm, row, to->rgb.data() + start);
    }
}

void DimWarmLight::LightPlainly(int64_t frameIndex, const pictures::RgbPicture& from,
                                pictures::RgbPicture* to) {
    const pictures::RgbPicture source = from;
    *to = source;
    const uint32_t frame = static_cast<uint32_t>(frameIndex);
    for (int32_t py = 0; py < source.height; ++py) {
        for (int32_t px = 0; px < source.width; ++px) {
            for (int k = 0; k < 3; ++k) {
                const uint32_t hash =
                    NoiseHash(static_cast<uint32_t>(px), static_cast<uint32_t>(py), frame,
                              static_cast<uint32_t>(k));
                to->Pixel(px, py)[k] = DimWarmLevel(
                    k, source.Pixel(px, py)[k],
                    static_cast<int>(hash % DIM_WARM_NOISES) - DIM_WARM_NOISE);
            }
        }
    }
}

}  // namespace sources
