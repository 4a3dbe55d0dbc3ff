// The file writers, the colour conversion and the luminance reconstruction
// at three LAYER_H sizes, each beside what it is measured against.
#ifndef VEDROLUX_BENCH_WRITERBENCHMARKS_H
#define VEDROLUX_BENCH_WRITERBENCHMARKS_H

#include "bench/Results.h"

namespace bench {

// Builds the frames, checks that each writer and its plain reading write the
// same bytes (false, with the reason on stderr, when not) and registers the
// benchmarks, `repetitions` times over, interleaved.
bool RegisterWriterBenchmarks(int repetitions);
void AddWriterRows(Table& table);

}  // namespace bench

#endif
