// The colour detection table as the emulated image sensor holds it, and how
// it classifies one sample: entry n = Y / 8 of each installed channel gives
// inclusive ranges of Cr and Cb; the sample's detection byte is the OR of the
// bits of every channel whose entry it falls inside.
#ifndef VEDROLUX_HOST_SENSOR_COLORTABLE_H
#define VEDROLUX_HOST_SENSOR_COLORTABLE_H

#include <cstdint>
#include <vector>

namespace rig::sensor {

// 256 luminance levels, 8 per entry.
const int COLOR_TABLE_ENTRIES = 32;
const int COLOR_TABLE_LEVELS_PER_ENTRY = 8;

// The four bytes of a table entry, lowest address first.
const int ENTRY_CR_MIN = 0;
const int ENTRY_CR_MAX = 1;
const int ENTRY_CB_MIN = 2;
const int ENTRY_CB_MAX = 3;

struct ColorChannel {
    uint8_t bit;
    uint8_t entries[COLOR_TABLE_ENTRIES][4];
};

class ColorTable {
  public:
    // Adds the channel; one already installed with the same bit is replaced.
    void Install(const ColorChannel& channel);
    void Clear() { channels_.clear(); }
    const std::vector<ColorChannel>& Channels() const { return channels_; }

    // The detection byte of a sample; 0 with no channel installed.
    uint8_t Classify(uint8_t y, uint8_t cr, uint8_t cb) const;

  private:
    std::vector<ColorChannel> channels_;
};

// The table installed in the emulated image sensor (empty until the first
// successful OPENR::SetCdtVectorData that names the sensor).
ColorTable& SensorColorTable();

}  // namespace rig::sensor

#endif
