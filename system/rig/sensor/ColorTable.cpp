/*
 * Keeps the installed colour channels and turns them into two lookup arrays, one over Cr and one
 * over Cb, so that classifying a sample needs no loop over channels. Each change to the channel
 * list ends in Index, which rebuilds both arrays from nothing.
 */
#include "rig/sensor/ColorTable.h"

#include <cstring>

namespace rig::sensor {

void ColorTable::Install(const ColorChannel& channel) {
    for (ColorChannel& installed : channels_) {
        if (installed.bit == channel.bit) {
            installed = channel;
            Index();
            return;
        }
    }
    channels_.push_back(channel);
    Index();
}

void ColorTable::Clear() {
    channels_.clear();
    Index();
}

void ColorTable::Index() {
    byBits_ = true;
    for (const ColorChannel& channel : channels_)
        byBits_ = byBits_ && (channel.bit & (channel.bit - 1)) == 0;
    std::memset(crBits_, 0, sizeof crBits_);
    std::memset(cbBits_, 0, sizeof cbBits_);
    // Combined bits would mix channels in the AND: bit 3 matching on Cr alone and bit 1 on Cb
    // alone give 3 & 1 = 1, though neither channel matches.
    if (!byBits_) return;
    for (const ColorChannel& channel : channels_) {
        for (int n = 0; n < COLOR_TABLE_ENTRIES; ++n) {
            const uint8_t* entry = channel.entries[n];
            // The counter is an int because a uint8_t would wrap at a maximum of 255 and never
            // end.
            for (int v = entry[ENTRY_CR_MIN]; v <= entry[ENTRY_CR_MAX]; ++v)
                crBits_[n][v] |= channel.bit;
            for (int v = entry[ENTRY_CB_MIN]; v <= entry[ENTRY_CB_MAX]; ++v)
                cbBits_[n][v] |= channel.bit;
        }
    }
}

uint8_t ColorTable::ClassifyPlainly(uint8_t y, uint8_t cr, uint8_t cb) const {
    const int n = y / COLOR_TABLE_LEVELS_PER_ENTRY;
    uint8_t result = 0;
    for (const ColorChannel& channel : channels_) {
        const uint8_t* entry = channel.entries[n];
        if (cr >= entry[ENTRY_CR_MIN] && cr <= entry[ENTRY_CR_MAX] && cb >= entry[ENTRY_CB_MIN] &&
            cb <= entry[ENTRY_CB_MAX]) {
            result |= channel.bit;
        }
    }
    return result;
}

}  // namespace rig::sensor
