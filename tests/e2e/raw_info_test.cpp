// vedrolux-raw --info: a recording described without a file written, each
// block's numbers and layers as laid out by hand, the object's checks on
// each, and the frames lost between them; the same as one JSON document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/Json.h"
#include "tests/support/FbkBuilder.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

namespace {

using testsupport::HostRun;
using testsupport::ScratchDir;

// Runs vedrolux-raw with --info over a small recording built by hand and compares what it prints
// with figures worked out from the layout. SetUp fills a scratch directory with four numbered
// blocks, a block cut short and a raw dump, and Info runs the tool inside it, so paths in the
// output are relative. One test compares the whole text, one parses the JSON form, and the last
// covers what the tool turns down. A change to the blocks in SetUp changes the offsets, gaps and
// byte totals that the tests expect.
class RawInfo : public ::testing::Test {
  protected:
    // Frames 1, 2, 5 and 9 of 16 x 8 (1 240 bytes each), field counters
    // twice their numbers; the last's LAYER_C said to lie far past its end;
    // and a block of 100 bytes, shorter than its records.
    void SetUp() override {
        const uint32_t numbers[] = {1, 2, 5, 9};
        const char* const names[] = {"a.fbk", "b.fbk", "c.fbk", "d.fbk"};
        for (int i = 0; i < 4; ++i) {
            testsupport::FbkBuilder block = testsupport::FbkBuilder::Standard(16, 8, numbers[i]);
            const uint8_t frequencies[8] = {1, 2, 3, 4, 5, 6, 7, 8};
            // Twice the frame number gives 2, 4, 10 and 18, so a tool that mixed up the two
            // numbers would be caught.
            block.SetTag(static_cast<uint16_t>(2 * numbers[i]), frequencies);
            // Record 3 is LAYER_C and its word at byte 12 is the offset. 999999 lies far beyond
            // the block's 1240 bytes, so this layer fails its check while the other three stay
            // good.
            if (i == 3) block.SetRecordWord(3, 12, 999999);
            block.WriteFile(dir_.File(names[i]));
        }
        // 100 bytes end before the 320 of header and layer records do, so this block has no frame
        // number to show.
        testsupport::WriteFile(dir_.File("e.fbk"), std::string(100, '\0'));
        // 768 bytes are 6 bands of 16 x 8, the length of a proper dump, so it is its kind and not
        // its size that keeps it out.
        testsupport::WriteFile(dir_.File("LAYER_H.RAW"), std::string(768, '\0'));
    }

    HostRun Info(const std::string& arguments) {
        return testsupport::RunLine(testsupport::ToolPath("vedrolux-raw"), arguments, dir_.Path());
    }

    ScratchDir dir_;
};

// The lines expected for the layers of a 16 x 8 block. The offsets follow from the sizes: 320 +
// 768 = 1088, + 96 = 1184, + 24 = 1208, and LAYER_C's 32 bytes end at 1240, the block's length.
// Only LAYER_C's offset and verdict vary between the blocks.
std::string Layers(int cOffset, bool cInside) {
    return "  LAYER_H: format 24, 16 x 8 at offset 320, 768 bytes\n"
           "  LAYER_M: format 19, 8 x 4 at offset 1088, 96 bytes\n"
           "  LAYER_L: format 19, 4 x 2 at offset 1184, 24 bytes\n"
           "  LAYER_C: format 20, 8 x 4 at offset " +
           std::to_string(cOffset) + ", 32 bytes" +
           (cInside ? "" : ", does not lie within the block") + "\n";
}

TEST_F(RawInfo, ARecordingIsDescribedAndNothingWritten) {
    const std::vector<std::string> before = testsupport::ListFiles(dir_.Path());
    // A directory stands for its blocks alone: the raw dump beside them is
    // passed over.
    const HostRun run = Info("--info .");
    // Two of the blocks are refused, yet the status is 0: describing a bad block counts as
    // success.
    EXPECT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.log, "");
    // The last line adds up by hand: 4 x 1240 + 100 = 5060 bytes, and 2 + 3 = 5 frames lost. The
    // refused d.fbk still counts as frame 9; e.fbk counts as a block but has no number to take
    // part in the gaps.
    EXPECT_EQ(run.console,
              "./a.fbk: frame 1, field counter 2, 1240 bytes, accepted\n" + Layers(1208, true) +
                  "./b.fbk: frame 2, field counter 4, 1240 bytes, accepted\n" +
                  Layers(1208, true) +
                  "./c.fbk: frame 5, field counter 10, 1240 bytes, accepted\n" +
                  Layers(1208, true) +
                  "./d.fbk: frame 9, field counter 18, 1240 bytes, refused\n" +
                  Layers(999999, false) +
                  "./e.fbk: 100 bytes, shorter than a block's 320 of header and layer records, "
                  "refused\n"
                  "5 frame blocks, frames 1 to 9, 5 lost (3 to 4, 6 to 8), 5060 bytes\n");
    EXPECT_EQ(testsupport::ListFiles(dir_.Path()), before);
}

TEST_F(RawInfo, AsJsonTheSameInOneDocument) {
    // With b.fbk left out, frame 2 is missing too: the first gap grows to 2 to 4, which makes 3 +
    // 3 = 6 lost frames.
    const HostRun run = Info("--info --json a.fbk c.fbk d.fbk e.fbk");
    ASSERT_EQ(run.status, 0) << run.log;
    testjson::Value document;
    ASSERT_TRUE(testjson::Parse(run.console, &document)) << run.console;
    EXPECT_EQ(document.at("blocks").get<long long>(), 4);
    std::vector<testjson::Value> frames = document.at("frames").get<std::vector<testjson::Value>>();
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[1].at("frameNumber").get<long long>(), 5);
    // Once c.fbk is checked it is taken out, so from here on index 0 is a.fbk, 1 is d.fbk and 2 is
    // e.fbk.
    frames.erase(frames.begin() + 1);
    EXPECT_EQ(frames[0].at("file").get<std::string>(), "a.fbk");
    EXPECT_EQ(frames[0].at("frameNumber").get<long long>(), 1);
    EXPECT_EQ(frames[0].at("fieldCounter").get<long long>(), 2);
    EXPECT_TRUE(frames[0].at("accepted").get<bool>());
    ASSERT_EQ(frames[0].at("layers").size(), 4u);
    // A reference into frames, so the vector must not be changed while it is in use.
    const testjson::Value& layerC = frames[1].at("layers").at(3);
    EXPECT_EQ(layerC.at("layer").get<std::string>(), "LAYER_C");
    EXPECT_EQ(layerC.at("format").get<long long>(), 20);
    EXPECT_EQ(layerC.at("width").get<long long>(), 8);
    EXPECT_EQ(layerC.at("height").get<long long>(), 4);
    EXPECT_EQ(layerC.at("offset").get<long long>(), 999999);
    EXPECT_EQ(layerC.at("bytes").get<long long>(), 32);
    EXPECT_FALSE(layerC.at("accepted").get<bool>());
    // One layer outside the block is enough to refuse the block as a whole.
    EXPECT_FALSE(frames[1].at("accepted").get<bool>());
    // What the short block cannot tell is null, not 0, which could be taken for a real number.
    EXPECT_TRUE(frames[2].at("frameNumber").is_null());
    EXPECT_TRUE(frames[2].at("fieldCounter").is_null());
    EXPECT_TRUE(frames[2].at("layers").empty());
    EXPECT_EQ(document.at("firstFrame").get<long long>(), 1);
    EXPECT_EQ(document.at("lastFrame").get<long long>(), 9);
    ASSERT_EQ(document.at("lost").size(), 2u);
    EXPECT_EQ(document.at("lost").at(0).at("from").get<long long>(), 2);
    EXPECT_EQ(document.at("lost").at(0).at("to").get<long long>(), 4);
    EXPECT_EQ(document.at("lost").at(1).at("from").get<long long>(), 6);
    EXPECT_EQ(document.at("lost").at(1).at("to").get<long long>(), 8);
    EXPECT_EQ(document.at("lostFrames").get<long long>(), 6);
    // 3 x 1240 + 100.
    EXPECT_EQ(document.at("bytes").get<long long>(), 3820);
}

TEST_F(RawInfo, WhatItCannotDescribeIsOneLine) {
    // The signature decides here, not the extension: the file is called .fbk but must be reported
    // as a PNG.
    testsupport::WriteFile(dir_.File("p.fbk"), std::string("\x89PNG\r\n\x1a\n", 8) + "rest");
    // Status 1 stands for a file that cannot be described, 2 for options that do not go together.
    const struct {
        const char* arguments;
        int status;
        std::string log;
    } rows[] = {
        {"--info LAYER_H.RAW", 1,
         "vedrolux-raw: LAYER_H.RAW: --info describes frame blocks (.fbk), not raw dumps\n"},
        {"--info p.fbk", 1, "vedrolux-raw: p.fbk: a PNG picture, not a frame block\n"},
        {"--info missing.fbk", 1, "vedrolux-raw: missing.fbk: No such file or directory\n"},
        {"--json a.fbk", 2, "vedrolux-raw: --json is a form of --info: give --info too\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.arguments);
        const HostRun run = Info(row.arguments);
        EXPECT_EQ(run.status, row.status);
        EXPECT_EQ(run.log, row.log);
        EXPECT_EQ(run.console, "");
    }
}

}  // namespace
