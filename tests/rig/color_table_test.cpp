// The sensor's table detects a sample by two loads while every channel's bit
// is a single bit; its bytes are those of the channels compared in turn, for
// every entry, Cr and Cb, through installs, replacements and a clear.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "rig/sensor/ColorTable.h"

namespace {

// Entry n of a channel of `bit`: Cr from 8 n + shift to 8 n + shift + width
// (an empty range where that passes 255 and wraps below its minimum), Cb
// from 255 - that maximum to 255 - that minimum.
rig::sensor::ColorChannel Channel(uint8_t bit, int shift, int width) {
    rig::sensor::ColorChannel channel;
    channel.bit = bit;
    for (int n = 0; n < rig::sensor::COLOR_TABLE_ENTRIES; ++n) {
        const uint8_t low = static_cast<uint8_t>(8 * n + shift);
        const uint8_t high = static_cast<uint8_t>(8 * n + shift + width);
        channel.entries[n][rig::sensor::ENTRY_CR_MIN] = low;
        channel.entries[n][rig::sensor::ENTRY_CR_MAX] = high;
        channel.entries[n][rig::sensor::ENTRY_CB_MIN] = static_cast<uint8_t>(255 - high);
        channel.entries[n][rig::sensor::ENTRY_CB_MAX] = static_cast<uint8_t>(255 - low);
    }
    return channel;
}

// Every Cr and Cb at a luminance of each entry (the entry is all that the
// luminance decides), the luminance's place in its entry varied.
size_t Differences(const rig::sensor::ColorTable& table) {
    size_t differ = 0;
    const int levels = rig::sensor::COLOR_TABLE_LEVELS_PER_ENTRY;
    for (int n = 0; n < rig::sensor::COLOR_TABLE_ENTRIES; ++n)
        for (int cr = 0, y = levels * n + n % levels; cr < 256; ++cr)
            for (int cb = 0; cb < 256; ++cb) {
                const uint8_t a = static_cast<uint8_t>(y), b = static_cast<uint8_t>(cr),
                              c = static_cast<uint8_t>(cb);
                differ += table.Classify(a, b, c) != table.ClassifyPlainly(a, b, c);
            }
    return differ;
}

TEST(ColorTable, DetectionIsTheChannelsComparedInTurnForEverySample) {
    struct Step {
        const char* what;
        bool clear;
        uint8_t bit;
        int shift, width;
    };
    const Step steps[] = {
        {"empty", true, 0, 0, 0},
        {"bit 1", false, 1, 0, 40},
        {"bit 128, the first entry whole, the others empty", false, 128, 0, 255},
        {"bit 4, ranges passing 255 empty", false, 4, 200, 100},
        {"bit 1 replaced", false, 1, 30, 10},
        {"bit 0, which sets nothing", false, 0, 0, 255},
        {"bit 6, two bits: compared in turn", false, 6, 10, 60},
        {"bit 2 beside it", false, 2, 5, 20},
        {"cleared, then bit 2 alone", true, 2, 5, 20},
    };
    rig::sensor::ColorTable table;
    size_t nonZero = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.clear) table.Clear();
        if (!step.clear || std::string(step.what) != "empty")
            table.Install(Channel(step.bit, step.shift, step.width));
        EXPECT_EQ(Differences(table), 0u);
        nonZero += table.ClassifyPlainly(128, 128, 127) != 0;
    }
    // The samples were not all 0.
    EXPECT_GT(nonZero, 0u);
    const rig::sensor::ColorTable empty;
    EXPECT_EQ(empty.Classify(0, 0, 0), 0);
    EXPECT_EQ(empty.Classify(255, 255, 255), 0);
}

}  // namespace
