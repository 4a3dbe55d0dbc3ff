// The object's work per frame on the emulated system: the first frame's
// three files, a tag-line frame inside the frame handler, the frames per
// second the whole system reaches and what it allocates and keeps.
#ifndef VEDROLUX_BENCH_FRAMEBENCHMARKS_H
#define VEDROLUX_BENCH_FRAMEBENCHMARKS_H

#include <string>

#include "bench/Results.h"

namespace bench {

// Boots the object on the emulated system with the medium set up already,
// writes the replay's frame block files into `frameDirectory`, lets four
// frames advance the capture schedule (counting the first one's
// allocations) and registers the benchmarks. `diskMedium`, when not empty,
// is a second medium directory on a disk file system for the first frame.
// False, with the reason on stderr, when any of it fails.
bool RegisterFrameBenchmarks(const std::string& frameDirectory, const std::string& diskMedium,
                             int repetitions);
void AddFrameRows(Table& table);
// Stops and destroys the object.
void FinishFrameBenchmarks();

}  // namespace bench

#endif
