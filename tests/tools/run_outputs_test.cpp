// The runner's outputs, each on its own: the summary line's words, the
// frame log's order (provenance, frames, summary with the status) and a
// recording that cannot go on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "follow/FrameLedger.h"
#include "follow/Provenance.h"
#include "tests/support/FbkBuilder.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"
#include "tools/runner/FrameLogOutput.h"
#include "tools/runner/RecordingOutput.h"
#include "tools/runner/SummaryOutput.h"

namespace {

using testsupport::Lines;

struct SummaryCase {
    const char* name;
    follow::RunSummary figures;
    const char* line;
};

follow::RunSummary Figures(int64_t alive, int64_t held, int64_t fromBefore) {
    follow::RunSummary figures;
    figures.delivered = 8;
    figures.handled = 7;
    figures.acknowledged = 6;
    figures.filesOnMedium = 14;
    figures.filesFromBefore = fromBefore;
    figures.filesFailed = 2;
    figures.regionsAlive = alive;
    figures.regionsHeld = held;
    figures.regionsLeaked = alive - held;
    figures.blocksRefused = 3;
    figures.framesLost = 40;
    figures.clock = 1601999;
    return figures;
}

TEST(RunOutputs, TheSummaryLineSaysEveryFigureInItsPlace) {
    const SummaryCase cases[] = {
        {"plain", Figures(0, 0, 0),
         "vedrolux-host: frames delivered 8, handled 7, acknowledged 6, files on the medium 14, "
         "files failed 2, regions alive 0, blocks refused 3, frames lost 40, clock 1.601 s"},
        {"regions alive", Figures(2, 1, 0),
         "vedrolux-host: frames delivered 8, handled 7, acknowledged 6, files on the medium 14, "
         "files failed 2, regions alive 2 (held by the observer 1, leaked 1), blocks refused 3, "
         "frames lost 40, clock 1.601 s"},
        {"files from before", Figures(0, 0, 5),
         "vedrolux-host: frames delivered 8, handled 7, acknowledged 6, files on the medium 14 "
         "(and 5 from before), files failed 2, regions alive 0, blocks refused 3, frames lost "
         "40, clock 1.601 s"},
    };
    for (const SummaryCase& c : cases) EXPECT_EQ(SummaryLine(c.figures), c.line) << c.name;
}

class RunOutputFiles : public testsupport::HostTest {
  protected:
    testsupport::ScratchDir dir_;
};

TEST_F(RunOutputFiles, TheFrameLogHoldsTheProvenanceTheFramesAndTheSummaryWithTheStatus) {
    follow::RunProvenance provenance;
    provenance.command = {"vedrolux-host", "--frame-log", "f.jsonl"};
    provenance.version = "test";
    provenance.date = "2026-12-25T00:00:00Z";
    FrameLogOutput output(provenance);
    std::string error;
    ASSERT_TRUE(output.Open(dir_.File("f.jsonl"), &error)) << error;
    follow::FrameLedger ledger(dir_.File("data"));
    output.Follow(&ledger);
    output.Started();
    ledger.Delivered(testsupport::FbkBuilder::Standard(16, 8, 1).Bytes(), true);
    ledger.Delivered(testsupport::FbkBuilder::Standard(16, 8, 2).Bytes(), false);
    ledger.Finish();
    RunEnd end;
    end.figures = Figures(0, 0, 0);
    end.figures.status = 4;
    EXPECT_TRUE(output.Finished(end, &error)) << error;
    const std::vector<std::string> lines = Lines(testsupport::ReadFile(dir_.File("f.jsonl")));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], follow::ProvenanceLogLine(provenance));
    EXPECT_EQ(lines[1].rfind("{\"delivery\":1,", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("{\"delivery\":2,", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3], follow::SummaryLogLine(end.figures));
    EXPECT_NE(lines[3].find("\"status\":4"), std::string::npos) << lines[3];
}

TEST_F(RunOutputFiles, AFrameLogThatCannotBeWrittenSaysSoWhenTheRunIsOver) {
    follow::RunProvenance provenance;
    FrameLogOutput output(provenance);
    std::string error;
    ASSERT_TRUE(output.Open("/dev/full", &error)) << error;
    output.Started();
    RunEnd end;
    EXPECT_FALSE(output.Finished(end, &error));
    EXPECT_EQ(error.rfind("--frame-log /dev/full: ", 0), 0u) << error;
}

TEST_F(RunOutputFiles, ARecordingThatCannotGoOnSaysSoOnceAndEndsTheRun) {
    std::vector<std::string> said;
    RecordingOutput output([&said](const std::string& line) { said.push_back(line); });
    const std::string recording = dir_.File("rec");
    std::string error;
    ASSERT_TRUE(output.Open(recording, &error)) << error;
    const std::vector<uint8_t> block = testsupport::FbkBuilder::Standard(16, 8, 1).Bytes();
    output.Frame(DeliveredFrame{0, block, follow::FrameTiming(), true});
    EXPECT_FALSE(output.EndsRun());
    EXPECT_TRUE(testsupport::ReadFile(recording + "/" + follow::RunRecording::FileName(1)) ==
                std::string(block.begin(), block.end()));
    // The directory gone, the next frames cannot be recorded.
    ASSERT_EQ(std::system(("rm -rf '" + recording + "'").c_str()), 0);
    output.Frame(DeliveredFrame{1, block, follow::FrameTiming(), true});
    output.Frame(DeliveredFrame{2, block, follow::FrameTiming(), true});
    EXPECT_TRUE(output.EndsRun());
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].rfind("vedrolux-host: --record ", 0), 0u) << said[0];
    EXPECT_NE(said[0].find(": the run ends after this frame\n"), std::string::npos) << said[0];
    RunEnd end;
    error.clear();
    EXPECT_FALSE(output.Finished(end, &error));
    EXPECT_EQ(error, "");
}

}  // namespace
