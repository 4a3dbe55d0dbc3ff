// A run in which the object could not write a file has failed as a capture
// and ends with a status of its own; with --strict so does one in which it
// refused a block. The summary counts both either way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/HostileRuns.h"
#include "tests/support/FbkBuilder.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

namespace {

using testsupport::FbkBuilder;
using testsupport::HostRun;
using testsupport::RunHost;
using testsupport::ScratchDir;

const int FORMAT = 0, OFFSET = 12, WIDTH = 20;

std::vector<uint8_t> Good() { return hostile::Frame(5).Bytes(); }

std::vector<uint8_t> WithRecordWord(int layer, int offset, int32_t value) {
    FbkBuilder frame = hostile::Frame(5);
    frame.SetRecordWord(layer, offset, value);
    return frame.Bytes();
}

std::vector<uint8_t> ShorterThanTheRecords() {
    std::vector<uint8_t> block = Good();
    block.resize(192 + 4 * 32 - 1);
    return block;
}

struct StrictCase {
    const char* name;
    std::vector<uint8_t> block;  // every one of the five frames
    // The LAYER_M.BMP name on the medium is taken by a directory.
    bool blockedName;
    // Frames in which the object logged an error that no failed file
    // accounts for, whatever its words.
    int refused;
    int failed;
    int status;
    int strictStatus;
};

std::vector<StrictCase> Cases() {
    return {
        {"well formed", Good(), false, 0, 0, 0, 0},
        // LAYER_H is read at the first step and for the tag line of the fifth.
        {"LAYER_H outside the region", WithRecordWord(0, WIDTH, -1), false, 2, 0, 0, 4},
        // LAYER_M at the second step and for LAYER_M2 at the fourth.
        {"LAYER_M outside the region", WithRecordWord(1, OFFSET, -4), false, 2, 0, 0, 4},
        {"LAYER_C outside the region", WithRecordWord(3, WIDTH, -1), false, 1, 0, 0, 4},
        // Four layers and the tag row outside, two of them at the fourth step: five frames.
        {"shorter than its records", ShorterThanTheRecords(), false, 5, 0, 0, 4},
        // Placed in the region but of no known format: the handler's checks
        // pass it, the writer refuses it, and the frame writes no file.
        {"LAYER_L of an unknown format", WithRecordWord(2, FORMAT, 21), false, 1, 0, 0, 4},
        {"a file that cannot be written", Good(), true, 0, 1, 4, 4},
    };
}

void PrintTo(const StrictCase& c, std::ostream* out) { *out << c.name; }

class Strict : public ::testing::TestWithParam<StrictCase> {};

TEST_P(Strict, HasAStatusOfItsOwnAndTheSummaryCountsRefusedBlocks) {
    const StrictCase& c = GetParam();
    for (bool strict : {false, true}) {
        SCOPED_TRACE(strict ? "--strict" : "without --strict");
        ScratchDir dir;
        std::vector<std::string> args =
            hostile::Inputs(dir, std::vector<std::vector<uint8_t>>(5, c.block));
        if (c.blockedName) {
            const std::string blocked = dir.File("MS/OPEN-R/MW/DATA/P/LAYER_M.BMP");
            ASSERT_EQ(std::system(("mkdir -p '" + blocked + "'").c_str()), 0);
        }
        if (strict) args.push_back("--strict");
        HostRun run = RunHost(args, dir.Path());
        EXPECT_EQ(run.status, strict ? c.strictStatus : c.status) << run.log;
        // On the summary, the last line; a recording loses no frames.
        const std::string tail = ", files failed " + std::to_string(c.failed) +
                                 ", regions alive 0, blocks refused " + std::to_string(c.refused) +
                                 ", frames lost 0, clock ";
        const size_t at = run.log.rfind(tail);
        ASSERT_NE(at, std::string::npos) << run.log;
        EXPECT_EQ(run.log.find('\n', at), run.log.size() - 1) << run.log;
    }
}

std::string CaseName(const ::testing::TestParamInfo<StrictCase>& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Runs, Strict, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
