// The frame handler on notifications the camera would not send: several
// items, no item.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/Medium.h"
#include "host/Message.h"
#include "host/Regions.h"
#include "host/System.h"
#include "intake/OFbkImageVectorData.h"
#include "tests/support/FbkBuilder.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

namespace {

using host::System;

class NotifyImageOnHost : public testsupport::ObjectOnHost {
  protected:
    void SetUp() override {
        ObjectOnHost::SetUp();
        host::SetMediumDirectory(medium_.Path());
        std::string error;
        ASSERT_TRUE(host::PrepareMedium(&error)) << error;
        Boot();
        session_->Start();
    }
    // A region holding the block, with the one reference the caller owns.
    static RCRegion* Region(const std::vector<uint8_t>& bytes) {
        RCRegion* region = new RCRegion(bytes.size());
        std::memcpy(region->Base(), bytes.data(), bytes.size());
        return region;
    }
    std::string Data(const std::string& name) {
        return medium_.Path() + "/OPEN-R/MW/DATA/P/" + name;
    }
    testsupport::ScratchDir medium_;
};

TEST_F(NotifyImageOnHost, OnlyTheFirstOfTwoItemsIsReadAndReadinessGoesOnce) {
    testsupport::FbkBuilder first = testsupport::FbkBuilder::Standard(16, 8, 1);
    // The second item is not a block at all: reading it would fail.
    std::vector<uint8_t> second(8, 0xFF);
    RCRegion* a = Region(first.Bytes());
    RCRegion* b = Region(second);
    OSubject& camera = session_->Camera().Subject();
    camera.SetData(a);
    camera.SetData(b);
    a->RemoveReference();
    b->RemoveReference();
    int64_t readyBefore = session_->Camera().ReadyOnReceived();
    camera.NotifyObservers();
    host::Current().RunUntilIdle();
    EXPECT_EQ(session_->Camera().ReadyOnReceived(), readyBefore + 1);

    EXPECT_EQ(TakeConsole(),
              "SAVE LAYER_H.BMP ... DONE\nSAVE LAYER_H.RAW ... DONE\nSAVE LAYER_HR.BMP ... DONE\n");
    EXPECT_EQ(TakeLog(), "");
    EXPECT_TRUE(testsupport::FileExists(Data("LAYER_H.RAW")));
    // Readiness released both regions.
    EXPECT_EQ(host::RegionsAlive(), 0u);
    EXPECT_TRUE(camera.IsAnyReady());
}

TEST_F(NotifyImageOnHost, ANotificationWithNoItemLogsOneLineKeepsTheStepAndStillAnswers) {
    OSubject& camera = session_->Camera().Subject();
    camera.NotifyObservers();  // nothing set: a notify message with no item
    host::Current().RunUntilIdle();
    EXPECT_EQ(TakeConsole(), "");
    EXPECT_EQ(TakeLog(),
              testsupport::LogPrefix() + "Vedrolux::NotifyImage() : NotifyEvent::ItemData() FAILED, "
              "items 0\n");
    EXPECT_TRUE(camera.IsAnyReady()) << "readiness must follow an unusable notification";

    // The schedule did not move: the next real frame is the first.
    frames_.Add(testsupport::FbkBuilder::Standard(16, 8, 2).Bytes());
    session_->Frames(1);
    EXPECT_EQ(TakeConsole(),
              "SAVE LAYER_H.BMP ... DONE\nSAVE LAYER_H.RAW ... DONE\nSAVE LAYER_HR.BMP ... DONE\n");
    EXPECT_EQ(host::RegionsAlive(), 0u);
}

TEST_F(NotifyImageOnHost, WhileStoppedANotificationIsIgnoredWithoutReadiness) {
    session_->Stop();
    frames_.Add(testsupport::FbkBuilder::Standard(16, 8, 3).Bytes());
    session_->Frames(1);
    EXPECT_EQ(TakeConsole(), "");
    EXPECT_EQ(TakeLog(), "");
    EXPECT_FALSE(session_->Camera().Subject().IsAnyReady());
    EXPECT_TRUE(testsupport::ListFiles(medium_.Path() + "/OPEN-R/MW/DATA/P").empty());
}

// A block inside a page-rounded region, as a camera's buffer ring places
// it: what the handler may read is what lies from the block to the region's
// end, not the region's size. LAYER_H is laid out last in the block, so the
// block's last byte is LAYER_H's.
struct PlacedBlock {
    const char* name;
    // Bytes of the block past the region's end (cut off: they are not there).
    size_t overrun;
    // The line logged, without the prefix of the object's identifier.
    const char* log;
};

class BlockInsideARegion : public NotifyImageOnHost,
                           public ::testing::WithParamInterface<PlacedBlock> {};

TEST_P(BlockInsideARegion, IsReadOnlyUpToTheRegionsEnd) {
    const PlacedBlock& c = GetParam();
    testsupport::FbkBuilder frame = testsupport::FbkBuilder::Standard(16, 8, 1);
    std::vector<uint8_t>& bytes = frame.Bytes();
    std::string layer;
    for (int i = 0; i < 6 * 16 * 8; ++i) layer += static_cast<char>(i * 7 + 3);
    frame.SetRecordWord(LAYER_H, 12, static_cast<int32_t>(bytes.size()));
    bytes.insert(bytes.end(), layer.begin(), layer.end());
    // 4096: one memory page; the block ends `overrun` bytes past it.
    const size_t page = 4096;
    ASSERT_LT(bytes.size(), page);
    const size_t offset = page - bytes.size() + c.overrun;
    RCRegion* region = new RCRegion(page);
    std::memcpy(static_cast<uint8_t*>(region->Base()) + offset, bytes.data(), page - offset);
    OSubject& camera = session_->Camera().Subject();
    host::SetNextItemOffset(offset);
    ASSERT_EQ(camera.SetData(region), oSUCCESS);
    region->RemoveReference();
    camera.NotifyObservers();
    host::Current().RunUntilIdle();

    EXPECT_EQ(TakeConsole(),
              "SAVE LAYER_H.BMP ... DONE\nSAVE LAYER_H.RAW ... DONE\nSAVE LAYER_HR.BMP ... DONE\n");
    EXPECT_EQ(TakeLog(), c.log[0] == '\0' ? "" : testsupport::LogPrefix() + c.log);
    if (c.log[0] == '\0') {
        EXPECT_EQ(testsupport::ReadFile(Data("LAYER_H.RAW")), layer);
    } else {
        EXPECT_FALSE(testsupport::FileExists(Data("LAYER_H.RAW")));
    }
    EXPECT_EQ(host::RegionsAlive(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, BlockInsideARegion,
    ::testing::Values(PlacedBlock{"EndingAtTheRegionsEnd", 0, ""},
                      PlacedBlock{"OneBytePastTheRegionsEnd", 1,
                                  "Vedrolux::NotifyImage() : "
                                  "LayerFitsRegion() FAILED, layer 0\n"}),
    [](const ::testing::TestParamInfo<PlacedBlock>& info) { return std::string(info.param.name); });

}  // namespace
