// The runner's outputs, each on its own: the frame log's order
// (provenance, frames, summary with the status) and a recording that
// cannot go on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/System.h"
#include "follow/FrameLedger.h"
#include "follow/Provenance.h"
#include "tests/support/FbkBuilder.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"
#include "tools/runner/FrameLogOutput.h"
#include "tools/runner/RecordingOutput.h"

namespace {

using testsupport::Lines;

// The figures are made up and need not agree with what a test delivers: framesDelivered is 8 here,
// while the frame log test delivers two blocks. The summary line is expected to repeat the figures
// handed over in RunEnd, not to count the log's own lines. Status is left for the test to set.
follow::RunSummary Figures() {
    follow::RunSummary figures;
    figures.Set("framesDelivered", 8);
    figures.Set("handled", 7);
    figures.Set("blocksRefused", 3);
    figures.Set("clockMs", 1601999);
    return figures;
}

class RunOutputFiles : public testsupport::HostTest {
  protected:
    // gtest builds a new fixture object for each test, so no test shares this member with another.
    testsupport::ScratchDir dir_;
};

TEST_F(RunOutputFiles, TheFrameLogHoldsTheProvenanceTheFramesAndTheSummaryWithTheStatus) {
    follow::RunProvenance provenance;
    provenance.command = {"vedrolux-host", "--frame-log", "f.jsonl"};
    provenance.version = "test";
    provenance.date = "2026-12-25T00:00:00Z";
    runner::FrameLogOutput output(provenance);
    std::string error;
    ASSERT_TRUE(output.Open(dir_.File("f.jsonl"), &error)) << error;
    follow::FrameLedger ledger(host::Current(), dir_.File("data"));
    output.Follow(&ledger);
    output.Started(host::Current());
    // The header waits for the connections, which it lists.
    output.Connected({{"Cam.Image.Frames.S", "Mine.Image.Frames.O"}});
    // The expected first line is built from this object further down, so it needs the same pair
    // that Connected was given.
    provenance.connections = {{"Cam.Image.Frames.S", "Mine.Image.Frames.O"}};
    const std::vector<uint8_t> first = testsupport::FbkBuilder::Standard(16, 8, 1).Bytes();
    const std::vector<uint8_t> second = testsupport::FbkBuilder::Standard(16, 8, 2).Bytes();
    ledger.Delivered(first.data(), first.size(), true);
    ledger.Delivered(second.data(), second.size(), false);
    // The ledger is finished before the output, as the summary has to come after both delivery
    // lines.
    ledger.Finish();
    runner::RunEnd end;
    end.figures = Figures();
    end.figures.status = 4;
    EXPECT_TRUE(output.Finished(end, &error)) << error;
    const std::vector<std::string> lines = Lines(testsupport::ReadFile(dir_.File("f.jsonl")));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], follow::ProvenanceLogLine(provenance));
    // Comparing with ProvenanceLogLine alone would still pass if both sides dropped the
    // connections. The literal text rules that out, and its closing "}]}" makes them the last
    // member of the line.
    EXPECT_NE(lines[0].find(",\"connections\":[{\"subject\":\"Cam.Image.Frames.S\","
                            "\"observer\":\"Mine.Image.Frames.O\"}]}"),
              std::string::npos)
        << lines[0];
    // rfind with position 0 can match only at the start of the line, so this is a prefix test.
    // Deliveries are numbered from 1.
    EXPECT_EQ(lines[1].rfind("{\"delivery\":1,", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("{\"delivery\":2,", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3], follow::SummaryLogLine(end.figures));
    EXPECT_NE(lines[3].find("\"status\":4"), std::string::npos) << lines[3];
}

TEST_F(RunOutputFiles, AFrameLogThatCannotBeWrittenSaysSoWhenTheRunIsOver) {
    follow::RunProvenance provenance;
    runner::FrameLogOutput output(provenance);
    std::string error;
    // On Linux /dev/full opens normally and fails each write with ENOSPC, so Open succeeds and the
    // failure is left for Finished to report.
    ASSERT_TRUE(output.Open("/dev/full", &error)) << error;
    output.Started(host::Current());
    runner::RunEnd end;
    EXPECT_FALSE(output.Finished(end, &error));
    EXPECT_EQ(error.rfind("--frame-log /dev/full: ", 0), 0u) << error;
}

TEST_F(RunOutputFiles, ARecordingThatCannotGoOnSaysSoOnceAndEndsTheRun) {
    std::vector<std::string> said;
    // The callback holds a reference to said, which is declared before output and so outlives it.
    runner::RecordingOutput output([&said](const std::string& line) { said.push_back(line); });
    const std::string recording = dir_.File("rec");
    std::string error;
    ASSERT_TRUE(output.Open(recording, &error)) << error;
    const std::vector<uint8_t> block = testsupport::FbkBuilder::Standard(16, 8, 1).Bytes();
    output.Frame(
        runner::DeliveredFrame{0, block.data(), block.size(), follow::FrameTiming(), true});
    EXPECT_FALSE(output.EndsRun());
    // The frame passed with 0 is found under FileName(1). The string is built from the block's
    // whole range, so zero bytes are compared too.
    EXPECT_TRUE(testsupport::ReadFile(recording + "/" + follow::RunRecording::FileName(1)) ==
                std::string(block.begin(), block.end()));
    // The directory gone, the next frames cannot be recorded.
    ASSERT_EQ(std::system(("rm -rf '" + recording + "'").c_str()), 0);
    output.Frame(
        runner::DeliveredFrame{1, block.data(), block.size(), follow::FrameTiming(), true});
    // A second frame after the failure shows that the message is not repeated: said must still
    // hold one line.
    output.Frame(
        runner::DeliveredFrame{2, block.data(), block.size(), follow::FrameTiming(), true});
    EXPECT_TRUE(output.EndsRun());
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].rfind("vedrolux-host: --record ", 0), 0u) << said[0];
    EXPECT_NE(said[0].find(": the run ends after this frame\n"), std::string::npos) << said[0];
    runner::RunEnd end;
    error.clear();
    // Finished returns false but leaves error empty, the reason having already gone through the
    // callback. A caller cannot count on a text with every false.
    EXPECT_FALSE(output.Finished(end, &error));
    EXPECT_EQ(error, "");
}

}  // namespace
