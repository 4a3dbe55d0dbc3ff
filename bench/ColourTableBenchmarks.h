// Colour tables learnt against the object's own: on the dim, warm ball
// scene, a table learnt from three marked frames and the fixed table are
// measured on twenty frames neither learnt from, and learning from twenty
// marked pictures of 640 x 480 is timed from the files on.
#ifndef VEDROLUX_BENCH_COLOURTABLEBENCHMARKS_H
#define VEDROLUX_BENCH_COLOURTABLEBENCHMARKS_H

#include <string>

#include "bench/Results.h"

namespace bench {

// Learns and measures the tables, writes the twenty pictures and their
// masks into `directory` and registers the timing of learning from them.
// False, with the reason on stderr, when any of it fails.
bool RegisterColourTableBenchmarks(const std::string& directory, int repetitions);
void AddColourTableRows(Table& table);

}  // namespace bench

#endif
