/*
 * Builds one channel of a colour table from the samples that masks mark as target.
 * TargetHistograms counts Cr and Cb per luminance entry over all frames, RangesOf trims the
 * outliers of entries with enough samples, and LearnChannel then fills the remaining entries from
 * learnt neighbours or leaves them empty. WriteEntries comes last, because it needs the origin of
 * every entry and adds the margin only once, after interpolating and copying. Cr and Cb are
 * counted separately, so a range pair is a rectangle that can also admit combinations no target
 * sample had.
 */
#include "tools/cdt/Learn.h"

#include <cmath>

#include "tools/common/Counted.h"

namespace cdt {

const uint8_t EMPTY_ENTRY[4] = {255, 0, 255, 0};

namespace {

const int LEVELS = 256;

// An entry's target samples, counted by Cr and by Cb.
struct EntryHistogram {
    // Equals the sum of cr and also the sum of cb, since a sample adds one to all three; RangesOf
    // derives its ranks from it.
    int64_t count = 0;
    int64_t cr[LEVELS] = {};
    int64_t cb[LEVELS] = {};
};

// The value of rank `rank` (0: the smallest) among the counted ones.
int ValueAtRank(const int64_t (&histogram)[LEVELS], int64_t rank) {
    // Walks the running total until it passes the rank. With two samples at 10 and one at 20,
    // ranks 0 and 1 give 10 and rank 2 gives 20.
    int64_t seen = 0;
    for (int value = 0; value < LEVELS; ++value) {
        seen += histogram[value];
        if (seen > rank) return value;
    }
    // Reached only when the rank is not below the number of counted samples.
    return LEVELS - 1;
}

// Cr min, Cr max, Cb min, Cb max of the entry, trimmed to the coverage.
void RangesOf(const EntryHistogram& entry, double coverage, int (&limits)[4]) {
    // Whole samples from each end; the small addition keeps 0.8 of 10 from
    // coming out as 0.99999... and trimming none.
    const int64_t trim = static_cast<int64_t>(
        std::floor(static_cast<double>(entry.count) * (1 - coverage) / 2 + 1e-9));
    // The same number of samples goes from either end. With 100 samples and a coverage of 0.9,
    // trim is 5, so ranks 5 and 94 become the limits and 90 samples lie between them, both ends
    // included.
    limits[rig::sensor::ENTRY_CR_MIN] = ValueAtRank(entry.cr, trim);
    limits[rig::sensor::ENTRY_CR_MAX] = ValueAtRank(entry.cr, entry.count - 1 - trim);
    limits[rig::sensor::ENTRY_CB_MIN] = ValueAtRank(entry.cb, trim);
    limits[rig::sensor::ENTRY_CB_MAX] = ValueAtRank(entry.cb, entry.count - 1 - trim);
}

int Clip(int value) { return value < 0 ? 0 : value > 255 ? 255 : value; }

// The target samples of every frame, counted by their luminance entry.
std::vector<EntryHistogram> TargetHistograms(const std::vector<MarkedFrame>& frames,
                                             int64_t* targetSamples) {
    std::vector<EntryHistogram> histograms(rig::sensor::COLOR_TABLE_ENTRIES);
    for (const MarkedFrame& frame : frames) {
        for (size_t i = 0; i < frame.Samples(); ++i) {
            if (frame.marks[i] != MARK_TARGET) continue;
            // Integer division groups neighbouring luminance levels: with 8 levels an entry, Y 0
            // to 7 go to entry 0 and Y 255 to entry 31.
            EntryHistogram& entry =
                histograms[frame.y[i] / rig::sensor::COLOR_TABLE_LEVELS_PER_ENTRY];
            ++entry.count;
            ++entry.cr[frame.cr[i]];
            ++entry.cb[frame.cb[i]];
            ++*targetSamples;
        }
    }
    return histograms;
}

// The channel's entries: the limits widened by the margin, or EMPTY_ENTRY.
void WriteEntries(const int limits[][4], int margin, LearntChannel* learnt) {
    const int entries = rig::sensor::COLOR_TABLE_ENTRIES;
    for (int n = 0; n < entries; ++n) {
        uint8_t* entry = learnt->channel.entries[n];
        // An empty entry's limits were never filled in, so they must not be read here.
        if (learnt->origin[n] == ENTRY_EMPTY) {
            for (int k = 0; k < 4; ++k) entry[k] = EMPTY_ENTRY[k];
            continue;
        }
        // Clipping has to precede the narrowing to a byte: a minimum of 1 with a margin of 2 gives
        // -1, which would otherwise wrap to 255. The indexes 0 to 3 follow the order in which
        // RangesOf stores the limits.
        entry[rig::sensor::ENTRY_CR_MIN] = static_cast<uint8_t>(Clip(limits[n][0] - margin));
        entry[rig::sensor::ENTRY_CR_MAX] = static_cast<uint8_t>(Clip(limits[n][1] + margin));
        entry[rig::sensor::ENTRY_CB_MIN] = static_cast<uint8_t>(Clip(limits[n][2] - margin));
        entry[rig::sensor::ENTRY_CB_MAX] = static_cast<uint8_t>(Clip(limits[n][3] + margin));
    }
}

}  // namespace

// On failure the sample counts are already stored in learnt, but its channel has not been written.
bool LearnChannel(const std::vector<MarkedFrame>& frames, uint8_t bit,
                  const LearnSettings& settings, LearntChannel* learnt, std::string* error) {
    const int entries = rig::sensor::COLOR_TABLE_ENTRIES;
    learnt->targetSamples = 0;
    const std::vector<EntryHistogram> histograms = TargetHistograms(frames, &learnt->targetSamples);
    int limits[rig::sensor::COLOR_TABLE_ENTRIES][4];
    bool enough[rig::sensor::COLOR_TABLE_ENTRIES];
    std::vector<int> learntEntries;
    for (int n = 0; n < entries; ++n) {
        learnt->samples[n] = histograms[n].count;
        // The test for more than 0 matters when minSamples is 0 or less: an entry without samples
        // has no ranks to take limits from.
        enough[n] = histograms[n].count > 0 && histograms[n].count >= settings.minSamples;
        if (enough[n]) {
            RangesOf(histograms[n], settings.coverage, limits[n]);
            learnt->origin[n] = ENTRY_LEARNT;
            learntEntries.push_back(n);
        }
    }
    if (learntEntries.empty()) {
        *error = common::Counted(learnt->targetSamples, "target sample", "target samples") +
                 ", and no luminance entry has " + std::to_string(settings.minSamples) + " of them";
        return false;
    }
    const int lowest = learntEntries.front(), highest = learntEntries.back();
    // The nearest learnt entry at or before n once the loop has passed lowest; interpolation does
    // not use it earlier.
    int below = lowest;
    for (int n = 0; n < entries; ++n) {
        if (enough[n]) {
            below = n;
            continue;
        }
        if (n > lowest && n < highest) {
            // This search cannot run off the array, because n is below highest and highest is a
            // learnt entry.
            int above = n + 1;
            while (!enough[above]) ++above;
            // Rounded to nearest, halves up; every limit is 0 or more.
            const int span = above - below;
            // Weights each neighbour by the distance to the other one. With limits 100 at entry 3
            // and 110 at entry 6, entry 4 gets (2 * (200 + 110) + 3) / 6 = 103 and entry 5 gets (2
            // * (100 + 220) + 3) / 6 = 107.
            for (int k = 0; k < 4; ++k)
                limits[n][k] =
                    (2 * (limits[below][k] * (above - n) + limits[above][k] * (n - below)) + span) /
                    (2 * span);
            learnt->origin[n] = ENTRY_INTERPOLATED;
        } else if (learnt->samples[n] > 0) {
            // Outside the learnt span there is a neighbour on one side only, so its limits are
            // taken unchanged rather than extrapolated.
            const int nearest = n < lowest ? lowest : highest;
            for (int k = 0; k < 4; ++k) limits[n][k] = limits[nearest][k];
            learnt->origin[n] = ENTRY_COPIED;
        } else {
            learnt->origin[n] = ENTRY_EMPTY;
        }
    }
    learnt->channel.bit = bit;
    WriteEntries(limits, settings.margin, learnt);
    return true;
}

}  // namespace cdt
