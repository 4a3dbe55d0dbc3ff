// The colour detection table as the emulated image sensor holds it, and how
// it classifies one sample: entry n = Y / 8 of each installed channel gives
// inclusive ranges of Cr and Cb; the sample's detection byte is the OR of the
// bits of every channel whose entry it falls inside.
#ifndef VEDROLUX_RIG_SENSOR_COLORTABLE_H
#define VEDROLUX_RIG_SENSOR_COLORTABLE_H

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
    void Clear();
    const std::vector<ColorChannel>& Channels() const { return channels_; }

    // The detection byte of a sample; 0 with no channel installed.
    uint8_t Classify(uint8_t y, uint8_t cr, uint8_t cb) const {
        if (!byBits_) return ClassifyPlainly(y, cr, cb);
        const int n = y / COLOR_TABLE_LEVELS_PER_ENTRY;
        return crBits_[n][cr] & cbBits_[n][cb];
    }
    // The same by the definition, each channel's entry compared in turn:
    // the reference the tests hold Classify to.
    uint8_t ClassifyPlainly(uint8_t y, uint8_t cr, uint8_t cb) const;

  private:
    // Remakes the bits below after a change of the channels.
    void Index();

    std::vector<ColorChannel> channels_;
    // While every channel's bit is a single bit (two channels never share
    // one), a sample's byte is the bits of the channels whose Cr range of
    // its entry holds its Cr, and of those whose Cb range holds its Cb,
    // both: made once a change, so that a sample costs two loads.
    bool byBits_ = true;
    uint8_t crBits_[COLOR_TABLE_ENTRIES][256] = {};
    uint8_t cbBits_[COLOR_TABLE_ENTRIES][256] = {};
};

}  // namespace rig::sensor

#endif
