// The callgrind profile reader: a function's own cost goes to whose code it
// is, compressed names resolve, inlined files stay their function's, and a
// call's inclusive cost is not counted twice.
#include <gtest/gtest.h>

#include <fstream>

#include "bench/CallgrindProfile.h"
#include "tests/support/ScratchDir.h"

namespace {

// The source root given to the reader. The row under /elsewhere has the same folder and file name
// as an object file but lies outside this root, and is expected under HOST.
const char* const ROOT = "/src/vedrolux";

TEST(CallgrindProfile, PlacesEachFunctionsOwnCostByItsFileAndLibrary) {
    const struct {
        const char* object;
        const char* file;
        bench::CodeOwner owner;
    } rows[] = {
        {"/b/vedrolux-count", "/src/vedrolux/objects/vedrolux/imagefile/BmpWriter.cpp", bench::CodeOwner::OBJECT},
        {"/b/vedrolux-count", "/src/vedrolux/objects/vedrolux/intake/NotifyImage.cpp", bench::CodeOwner::OBJECT},
        {"/b/vedrolux-count", "/src/vedrolux/system/host/Medium.cpp", bench::CodeOwner::STREAM},
        {"/b/vedrolux-count", "/src/vedrolux/system/host/System.cpp", bench::CodeOwner::HOST},
        {"/b/vedrolux-count", "/usr/include/c++/12/bits/stl_vector.h", bench::CodeOwner::HOST},
        {"/b/vedrolux-count", "/elsewhere/imagefile/BmpWriter.cpp", bench::CodeOwner::HOST},
        {"/b/vedrolux-count", "???", bench::CodeOwner::HOST},
        {"/usr/lib/x86_64-linux-gnu/libc.so.6", "???", bench::CodeOwner::LIBC},
        {"/usr/lib64/ld-linux-x86-64.so.2", "???", bench::CodeOwner::LIBC},
        {"/usr/lib/x86_64-linux-gnu/libstdc++.so.6.0.30", "???", bench::CodeOwner::HOST},
    };
    for (const auto& row : rows)
        EXPECT_EQ(bench::OwnerOf(row.object, row.file, ROOT), row.owner) << row.object << " "
                                                                          << row.file;
}

// Reads a small handwritten profile. A name is written out once with its number and later given by
// number alone, even when it first appeared in a call line, as file (3) does. Positions such as
// "+2", "*" and "-1" are relative to the previous one. The line after calls= holds the callee's
// inclusive cost, which must stay out of the sums.
TEST(CallgrindProfile, SumsOwnCostsWithCompressedNamesInlinedFilesAndCalls) {
    testsupport::ScratchDir dir;
    const std::string path = dir.File("callgrind.out");
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before the reader opens it.
    std::ofstream(path) << "# callgrind format\n"
                           "version: 1\n"
                           "positions: line\n"
                           "events: Ir\n"
                           "part: 1\n"
                           "\n"
                           "ob=(1) /b/vedrolux-count\n"
                           "fl=(1) /src/vedrolux/objects/vedrolux/imagefile/BmpWriter.cpp\n"
                           "fn=(1) BmpWriter::SaveLayer\n"
                           "10 100\n"
                           "+2 20\n"
                           "fi=(2) /src/vedrolux/objects/vedrolux/intake/FbkBandView.h\n"
                           "* 3\n"
                           "fe=(1)\n"
                           "cfl=(3) /src/vedrolux/system/host/Medium.cpp\n"
                           "cfn=(2) __wrap_fwrite\n"
                           "calls=4 7\n"
                           "12 999\n"
                           "-1 7\n"
                           "\n"
                           "fl=(3)\n"
                           "fn=(2)\n"
                           "7 40\n"
                           "cob=(2) /usr/lib/x86_64-linux-gnu/libc.so.6\n"
                           "cfi=(4) ???\n"
                           "cfn=(3) fwrite\n"
                           "calls=1 0\n"
                           "8 500\n"
                           "\n"
                           "ob=(2)\n"
                           "fl=(4)\n"
                           "fn=(3)\n"
                           "0 9\n"
                           "\n"
                           "ob=(1)\n"
                           "fl=(5) /src/vedrolux/system/host/System.cpp\n"
                           "fn=(4) System::Post\n"
                           "3 5\n"
                           "\n"
                           "totals: 184\n";
    bench::InstructionSplit split;
    std::string error;
    ASSERT_TRUE(bench::ReadCallgrindProfile(path, ROOT, &split, &error)) << error;
    // SaveLayer's own lines: 100 + 20 + 3 + 7, where the 3 comes from the inlined header. The 999
    // of its call is left out.
    EXPECT_EQ(split.object, 130u);
    // Only the 40 of __wrap_fwrite itself, not the 500 of its call to fwrite.
    EXPECT_EQ(split.stream, 40u);
    EXPECT_EQ(split.libc, 9u);
    EXPECT_EQ(split.host, 5u);
    // 130 + 40 + 9 + 5, the same as the profile's totals line; counting the two calls as well
    // would give 1683.
    EXPECT_EQ(split.Total(), 184u);
}

// Two different refusals: a path where no file was made, and a readable profile whose only event
// is Cycles. The second has a function and a cost line, so the missing Ir event is what the
// message must name.
TEST(CallgrindProfile, RefusesAFileItCannotReadOrWithoutInstructions) {
    testsupport::ScratchDir dir;
    bench::InstructionSplit split;
    std::string error;
    EXPECT_FALSE(bench::ReadCallgrindProfile(dir.File("none"), ROOT, &split, &error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
    const std::string path = dir.File("cycles.out");
    std::ofstream(path) << "events: Cycles\nfn=(1) f\n1 5\n";
    EXPECT_FALSE(bench::ReadCallgrindProfile(path, ROOT, &split, &error));
    EXPECT_EQ(error, path + ": no Ir events");
}

}  // namespace
