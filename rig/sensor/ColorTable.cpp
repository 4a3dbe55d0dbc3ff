/*
 * Keeps the sensor's colour channels, one for each bit value, and tests a sample against them all;
 * callers of SensorColorTable share one instance.
 */
#include "rig/sensor/ColorTable.h"

namespace rig::sensor {

void ColorTable::Install(const ColorChannel& channel) {
    for (ColorChannel& installed : channels_) {
        if (installed.bit == channel.bit) {
            installed = channel;
            return;
        }
    }
    channels_.push_back(channel);
}

uint8_t ColorTable::Classify(uint8_t y, uint8_t cr, uint8_t cb) const {
    // A Y of 100 picks entry 12, and 255 picks 31, the last.
    const int n = y / COLOR_TABLE_LEVELS_PER_ENTRY;
    uint8_t result = 0;
    for (const ColorChannel& channel : channels_) {
        const uint8_t* entry = channel.entries[n];
        // An entry whose minimum exceeds its maximum matches nothing.
        if (cr >= entry[ENTRY_CR_MIN] && cr <= entry[ENTRY_CR_MAX] && cb >= entry[ENTRY_CB_MIN] &&
            cb <= entry[ENTRY_CB_MAX]) {
            result |= channel.bit;
        }
    }
    return result;
}

ColorTable& SensorColorTable() {
    static ColorTable table;
    return table;
}

}  // namespace rig::sensor
