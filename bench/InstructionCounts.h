// Instructions counted by callgrind, per operation of the object and per
// frame through the emulated system: vedrolux-count runs itself under
// valgrind and reads back one profile part per operation.
#ifndef VEDROLUX_BENCH_INSTRUCTIONCOUNTS_H
#define VEDROLUX_BENCH_INSTRUCTIONCOUNTS_H

#include <string>
#include <vector>

#include "bench/CallgrindProfile.h"

namespace bench {

// One counted operation: its name ("SaveLayer", "frame 0"), the pixels it
// covers (LAYER_H's for a frame) and its instructions by owner.
struct Counted {
    std::string name;
    double pixels = 0;
    InstructionSplit split;
    double PerPixel(uint64_t ir) const { return pixels > 0 ? ir / pixels : 0; }
};

// Counts the operations named in `operations` (all of them when empty) at
// width x height, and, with `frames`, the first frames through the system at
// the camera's default size, by running `program` (vedrolux-count) under
// callgrind in `scratch`. False, with `error` set, when valgrind is missing
// or a run fails.
bool CountInstructions(const std::string& program, const std::string& scratch, int width,
                       int height, const std::vector<std::string>& operations, bool frames,
                       std::vector<Counted>* counted, std::string* error);

// The compiler and the flags the object was built with: what a recorded
// count holds for.
std::string BuildIdentity();

// Where the tree's recorded figure lives, and the one it holds for this
// build: 0 when none is recorded for it.
double RecordedCount(const std::string& file, const std::string& identity, std::string* error);

}  // namespace bench

#endif
