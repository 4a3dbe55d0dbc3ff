// One part of a callgrind profile summed by whose code ran: the object's,
// the host's streams on the medium, the rest of the host (its system, its
// C++ library, the driver) and the C library. Costs are a function's own
// (exclusive) instructions, placed by the source file the function is
// defined in, or by the shared library it lives in.
#ifndef VEDROLUX_BENCH_CALLGRINDPROFILE_H
#define VEDROLUX_BENCH_CALLGRINDPROFILE_H

#include <cstdint>
#include <string>

namespace bench {

struct InstructionSplit {
    uint64_t object = 0;
    uint64_t stream = 0;
    uint64_t host = 0;
    uint64_t libc = 0;
    uint64_t Total() const { return object + stream + host + libc; }
};

// Reads the callgrind output file `path` (events "Ir", any compression of
// names and positions); `sourceRoot` is the tree the program was built from.
// False, with `error` set, when the file cannot be read or has no Ir.
bool ReadCallgrindProfile(const std::string& path, const std::string& sourceRoot,
                          InstructionSplit* split, std::string* error);

// Which share a function's cost goes to, from its ELF object and its source
// file (either may be "???").
enum class CodeOwner { OBJECT, STREAM, HOST, LIBC };
CodeOwner OwnerOf(const std::string& elfObject, const std::string& sourceFile,
                  const std::string& sourceRoot);

}  // namespace bench

#endif
