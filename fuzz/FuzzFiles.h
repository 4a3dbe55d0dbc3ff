// What every fuzz target needs around its input: a scratch directory of its
// own process, a file holding the input, and a plain way to stop on a broken
// promise so that libFuzzer keeps the input that broke it.
#ifndef VEDROLUX_FUZZ_FUZZFILES_H
#define VEDROLUX_FUZZ_FUZZFILES_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzing {

// A fresh directory for this process (in $TMPDIR, else /dev/shm, else /tmp),
// removed with its contents when the process exits.
const std::string& ScratchDirectory();

// Writes the input to `path` (replacing what was there); aborts when it cannot.
void WriteInput(const std::string& path, const uint8_t* data, size_t size);

// Reports the broken promise on stderr and aborts: libFuzzer saves the input.
[[noreturn]] void Broken(const std::string& what);

}  // namespace fuzzing

#endif
