// The operations vedrolux-count measures, run inside callgrind: each
// writer and the reconstruction once before counting (tables made once,
// first calls resolved), then once through CountedGate, whose calls
// callgrind collects and dumps one by one; then the first frames through
// the emulated system, each collected and dumped in Vedrolux::NotifyImage.
#ifndef VEDROLUX_BENCH_COUNTEDOPERATIONS_H
#define VEDROLUX_BENCH_COUNTEDOPERATIONS_H

#include <string>
#include <vector>

namespace bench {

// The operations, in the order they are counted.
const std::vector<std::string>& CountedOperationNames();
// Pixels an operation covers at a LAYER_H of width x height.
double CountedPixels(const std::string& operation, int width, int height);
// File frames, then tag-line frames, counted through the system.
const int COUNTED_FILE_FRAMES = 4;
const int COUNTED_TAG_FRAMES = 1;
// What callgrind is told to collect and dump.
extern const char* const COUNTED_GATE;
extern const char* const COUNTED_HANDLER;

// Runs `operations` (in CountedOperationNames' order) at width x height in a
// scratch medium, and with `frames` the file frames and `tagFrames` tag-line
// frames after them; 0, or 1 with a line on stderr.
int RunCountedOperations(int width, int height, const std::vector<std::string>& operations,
                         bool frames, int tagFrames = COUNTED_TAG_FRAMES);

}  // namespace bench

#endif
