// The tag of a frame as the runner reads it from the block the camera
// sends, and the field counter steps between frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "follow/FrameTag.h"
#include "tests/support/FbkBuilder.h"

namespace {

// Checks follow::StepBetween, which turns two 16-bit counter values into fields passed and frames
// dropped, through a table of pairs, and follow::ReadFrameTag on one built block, read whole, then
// cut short, then empty.
TEST(FieldSteps, TwoFieldsAFrameAndEveryFrameTimeMoreIsADrop) {
    struct Row {
        const char* name;
        uint16_t previous, current;
        int64_t fields, dropped;
        bool wentBack;
    };
    // The difference wraps at 65536, so 0xfffe to 0 is 2 fields. Fields past the first two count
    // in pairs, rounded up, as drops: 3 give 1, 6 give 2. No step, or one as large as 65338, means
    // going back and drops nothing.
    const Row rows[] = {
        {"next frame", 8, 10, 2, 0, false},
        {"across the wrap", 0xfffe, 0x0000, 2, 0, false},
        {"one frame lost", 8, 12, 4, 1, false},
        {"one field lost", 8, 11, 3, 1, false},
        {"two frames lost across the wrap", 0xfffc, 0x0002, 6, 2, false},
        {"half a frame", 8, 9, 1, 0, false},
        {"the same counter", 8, 8, 0, 0, true},
        {"back to the start", 200, 2, 65338, 0, true},
        {"half the range ahead", 0, 0x8000, 0x8000, 0x3fff, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const follow::FieldStep step = follow::StepBetween(row.previous, row.current);
        EXPECT_EQ(step.fields, row.fields);
        EXPECT_EQ(step.dropped, row.dropped);
        EXPECT_EQ(step.wentBack, row.wentBack);
    }
}

TEST(FrameTags, ReadFromLayerHsRecordAndTagRowNotFromOtherLayers) {
    testsupport::FbkBuilder frame = testsupport::FbkBuilder::Standard(20, 8, 0xabcdef01);
    // The halves are swapped on purpose: channel 0 must read 10, which stands fifth here.
    const uint8_t tag[8] = {14, 15, 16, 17, 10, 11, 12, 13};
    frame.SetTag(0x1234, tag);
    frame.SetRecordWord(3, 8, 0x999);
    follow::FrameTag read;
    ASSERT_TRUE(follow::ReadFrameTag(frame.Bytes(), &read));
    EXPECT_EQ(read.frameNumber, 0xabcdef01u);
    EXPECT_EQ(read.fieldCounter, 0x1234);
    EXPECT_EQ(read.width, 20);
    EXPECT_EQ(read.height, 8);
    for (int c = 0; c < 8; ++c) EXPECT_EQ(read.colorFreq[c], 10 + c) << "channel " << c;

    // A block that ends inside LAYER_H's last row has no tag to read.
    std::vector<uint8_t> cut = frame.Bytes();
    // At 6 bytes a pixel the 20 x 8 layer takes 960 bytes, so this keeps 959, one short.
    cut.resize(static_cast<size_t>(frame.DataOffset(0)) + 6 * 20 * 8 - 1);
    EXPECT_FALSE(follow::ReadFrameTag(cut, &read));
    EXPECT_FALSE(follow::ReadFrameTag(std::vector<uint8_t>(), &read));
}

}  // namespace
