// The frame recorder loaded from its image on the emulated system: its
// table and lifecycle, the files its frames become, the opens it costs the
// medium, and what it does with blocks and media it cannot record.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "host/Clock.h"
#include "host/Medium.h"
#include "host/ObjectTime.h"
#include "host/Regions.h"
#include "host/ServiceManager.h"
#include "host/System.h"
#include "recorder/FrameFiles.h"
#include "rig/FrameTimes.h"
#include "rig/Machine.h"
#include "tests/support/FbkBuilder.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

namespace {

using host::System;
using testsupport::FbkBuilder;
using testsupport::FileExists;
using testsupport::LogPrefix;
using testsupport::ReadFile;

const char* const SERVICE = "Recorder.Image.OFbkImageVectorData.O";

std::string Bytes(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A block of the usual shape with its own frame number and samples.
std::vector<uint8_t> Block(uint32_t number) {
    FbkBuilder frame = FbkBuilder::Standard(16, 8, number);
    frame.Fill(0, [number](int sub, int x, int y) { return number * 31 + sub * 7 + x * 3 + y; });
    return frame.Bytes();
}

class RecorderOnHost : public testsupport::HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        host::SetMediumDirectory(medium_.Path());
        std::string error;
        ASSERT_TRUE(host::PrepareMedium(&error)) << error;
    }
    // Loads the recorder, connects it to the camera and runs its
    // initialisation; the camera captures a frame the moment it is asked.
    void Boot() {
        testsupport::LoadObjects({"recorder"});
        host::Current().Services().SetConnections(
            {{rig::CAMERA_IMAGE_SERVICE, SERVICE, "test:1"}});
        session_.reset(new rig::Machine(host::Current(), &frames_, {}));
        session_->Camera().SetTiming(rig::CAMERA_INSTANT);
        session_->Camera().SetFrameObserver([this](int64_t, const uint8_t*, size_t) {
            delivered_.push_back(session_->Camera().LastDelivered().delivered);
        });
        ASSERT_TRUE(session_->Boot());
    }
    std::string Data(const std::string& name) { return medium_.Path() + "/OPEN-R/MW/DATA/P/" + name; }
    static std::string Name(int32_t number) {
        char name[16];
        std::snprintf(name, sizeof name, "F%07d.FBK", static_cast<int>(number));
        return name;
    }
    std::vector<std::string> DataFiles() { return testsupport::ListFiles(Data("")); }

    testsupport::ScratchDir medium_;
    sources::MemoryFrameSource frames_;
    std::unique_ptr<rig::Machine> session_;
    // When each frame reached the recorder.
    std::vector<host::SimTime> delivered_;
};

TEST_F(RecorderOnHost, TableHoldsSixPairsInSelectorOrderThenTheTerminator) {
    Boot();
    ASSERT_EQ(host::Current().Objects().size(), 1u);
    const host::LoadedObject& object = host::Current().Objects()[0];
    EXPECT_EQ(object.name, "recorder");
    ASSERT_EQ(object.pairs, 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(object.table[i].selector, i);
        EXPECT_NE(object.table[i].entry, nullptr);
    }
    EXPECT_EQ(object.table[6].selector, -1);
}

TEST_F(RecorderOnHost, InitialiseRegistersTheObserverAndTheCameraIsConnectedToIt) {
    Boot();
    ServiceEntry entry;
    ASSERT_TRUE(host::Current().Services().Find(SERVICE, &entry));
    EXPECT_EQ(entry.oid, testsupport::OBJECT_ID_UNDER_TEST);
    EXPECT_EQ(entry.selector, 4);
    EXPECT_EQ(host::Current().Services().Connected(), 1);
    EXPECT_EQ(session_->Camera().Subject().NumberOfObservers(), 1);
    session_->Start();
    session_->Stop();
    session_->Destroy();
    const std::vector<host::Reply>& replies = host::Current().Replies();
    ASSERT_EQ(replies.size(), 4u);
    for (const host::Reply& reply : replies) {
        EXPECT_EQ(reply.oid, testsupport::OBJECT_ID_UNDER_TEST);
        EXPECT_EQ(reply.word0, 2);
        EXPECT_EQ(reply.status, 0);
    }
    EXPECT_FALSE(host::Current().Services().Find(SERVICE, &entry)) << "destroyed";
    EXPECT_TRUE(host::Current().Faults().empty());
    EXPECT_EQ(TakeLog(), "");
}

// A recording's block comes in a region of its exact bytes; bytes after the
// last one its records reach are not the block's and are not kept.
TEST_F(RecorderOnHost, EachFrameBecomesTheNextFileHoldingTheBlockToItsExtent) {
    std::vector<std::vector<uint8_t>> blocks{Block(7), Block(8), Block(9)};
    std::vector<uint8_t> trailing = blocks[1];
    trailing.insert(trailing.end(), 100, 0xA5);
    frames_.Add(blocks[0]);
    frames_.Add(trailing);
    frames_.Add(blocks[2]);
    Boot();
    session_->Start();
    session_->Frames(3);
    session_->Stop();
    ASSERT_EQ(DataFiles(), (std::vector<std::string>{Name(1), Name(2), Name(3)}));
    for (int k = 0; k < 3; ++k) EXPECT_EQ(ReadFile(Data(Name(k + 1))), Bytes(blocks[k])) << k;
    EXPECT_EQ(session_->Camera().Acknowledged(), 3);
    EXPECT_EQ(host::RegionsAlive(), 0u);
    EXPECT_EQ(TakeConsole(), "");
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(RecorderOnHost, FramesWhileStoppedAreIgnoredAndUnanswered) {
    for (uint32_t k = 1; k <= 4; ++k) frames_.Add(Block(k));
    Boot();
    session_->Frames(1);
    EXPECT_EQ(session_->Camera().ReadyOnReceived(), 0);
    EXPECT_TRUE(DataFiles().empty());
    session_->Start();
    session_->Frames(2);
    session_->Stop();
    EXPECT_EQ(session_->Camera().ReadyOffReceived(), 1);
    session_->Frames(1);
    session_->Destroy();
    // The second and third blocks, the ones that came while it ran.
    ASSERT_EQ(DataFiles(), (std::vector<std::string>{Name(1), Name(2)}));
    EXPECT_EQ(ReadFile(Data(Name(1))), Bytes(Block(2)));
    EXPECT_EQ(ReadFile(Data(Name(2))), Bytes(Block(3)));
    EXPECT_EQ(session_->Camera().Acknowledged(), 2);
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(RecorderOnHost, ARefusedBlockIsOneLineIsAnsweredAndTakesNoName) {
    FbkBuilder bad = FbkBuilder::Standard(16, 8, 1);
    bad.SetRecordWord(1, 0, 21);
    frames_.Add(bad.Bytes());
    FbkBuilder shortOne = FbkBuilder::Standard(16, 8, 2);
    shortOne.Bytes().resize(shortOne.Bytes().size() - 1);
    frames_.Add(shortOne.Bytes());
    frames_.Add(Block(3));
    Boot();
    session_->Start();
    session_->Frames(3);
    EXPECT_EQ(TakeLog(), LogPrefix() + "Recorder::NotifyImage() : BlockExtent() FAILED, layer 1\n" +
                             LogPrefix() + "Recorder::NotifyImage() : BlockExtent() FAILED, layer 3\n");
    ASSERT_EQ(DataFiles(), std::vector<std::string>{Name(1)});
    EXPECT_EQ(ReadFile(Data(Name(1))), Bytes(Block(3)));
    EXPECT_EQ(session_->Camera().Acknowledged(), 3);
}

TEST_F(RecorderOnHost, ANotificationWithNoItemIsOneLineAndStillAnswered) {
    frames_.Add(Block(1));
    Boot();
    session_->Start();
    OSubject& camera = session_->Camera().Subject();
    camera.NotifyObservers();  // nothing set: a notify message with no item
    host::Current().RunUntilIdle();
    EXPECT_EQ(TakeLog(),
              LogPrefix() + "Recorder::NotifyImage() : NotifyEvent::ItemData() FAILED, items 0\n");
    EXPECT_TRUE(camera.IsAnyReady());
    EXPECT_TRUE(DataFiles().empty());
}

// With every open costing a second and writing nothing, the time from one
// frame to the next is the opens of the first, and the handler's 1 ms.
class RecorderOpens : public RecorderOnHost {
  protected:
    void SetUp() override {
        RecorderOnHost::SetUp();
        host::MediumModel model;
        model.latency = host::MICROSECONDS_PER_SECOND;
        model.bytesPerSecond = 0;
        host::SetMediumModel(model);
    }
    // Whole opens between the deliveries of frame k and k + 1 (from 0).
    int64_t OpensOf(size_t k) {
        EXPECT_GT(delivered_.size(), k + 1);
        if (delivered_.size() <= k + 1) return -1;
        const host::SimTime busy = delivered_[k + 1] - delivered_[k] - rig::FRAME_HANDLER_COST;
        EXPECT_EQ(busy % host::MICROSECONDS_PER_SECOND, 0) << busy;
        return busy / host::MICROSECONDS_PER_SECOND;
    }
};

TEST_F(RecorderOpens, OnAnEmptyMediumEachFrameTakesALookAndItsFile) {
    for (uint32_t k = 1; k <= 4; ++k) frames_.Add(Block(k));
    Boot();
    session_->Start();
    session_->Frames(4);
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(OpensOf(k), 2) << k;
    EXPECT_EQ(DataFiles().size(), 4u);
}

// 1, 2, 4, 8, then 6 and 5: six looks find F0000006.FBK free, the seventh
// open writes it; a later frame looks at its own name only.
TEST_F(RecorderOpens, AfterFiveFilesTheFirstFrameLooksSixTimes) {
    for (int32_t number = 1; number <= 5; ++number)
        testsupport::WriteFile(Data(Name(number)), "old " + std::to_string(number));
    for (uint32_t k = 1; k <= 3; ++k) frames_.Add(Block(k));
    Boot();
    session_->Start();
    session_->Frames(3);
    EXPECT_EQ(OpensOf(0), 7);
    EXPECT_EQ(OpensOf(1), 2);
    ASSERT_EQ(DataFiles().size(), 8u);
    for (int32_t number = 1; number <= 5; ++number)
        EXPECT_EQ(ReadFile(Data(Name(number))), "old " + std::to_string(number));
    EXPECT_EQ(ReadFile(Data(Name(6))), Bytes(Block(1)));
    EXPECT_EQ(ReadFile(Data(Name(8))), Bytes(Block(3)));
}

// A start after a stop goes on where the recording was, without a search.
TEST_F(RecorderOpens, ASecondStartGoesOnAtTheNextName) {
    for (uint32_t k = 1; k <= 3; ++k) frames_.Add(Block(k));
    Boot();
    session_->Start();
    session_->Frames(1);
    session_->Stop();
    session_->Start();
    session_->Frames(2);
    EXPECT_EQ(OpensOf(1), 2);
    ASSERT_EQ(DataFiles(), (std::vector<std::string>{Name(1), Name(2), Name(3)}));
    EXPECT_EQ(ReadFile(Data(Name(2))), Bytes(Block(2)));
}

TEST_F(RecorderOnHost, AFileInTheWayIsPassedOverAndKept) {
    for (int32_t number : {1, 2, 3, 5}) testsupport::WriteFile(Data(Name(number)), "keep");
    // Not a file the recorder could have written, but a name taken all the same.
    ASSERT_EQ(mkdir(Data(Name(6)).c_str(), 0755), 0);
    for (uint32_t k = 1; k <= 3; ++k) frames_.Add(Block(k));
    Boot();
    session_->Start();
    session_->Frames(3);
    for (int32_t number : {1, 2, 3, 5}) EXPECT_EQ(ReadFile(Data(Name(number))), "keep") << number;
    EXPECT_EQ(ReadFile(Data(Name(4))), Bytes(Block(1)));
    EXPECT_EQ(ReadFile(Data(Name(7))), Bytes(Block(2)));
    EXPECT_EQ(ReadFile(Data(Name(8))), Bytes(Block(3)));
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(RecorderOnHost, TheFirstFailedFileEndsTheRecordingWithOneLine) {
    ASSERT_EQ(rmdir(Data("").c_str()), 0);
    for (uint32_t k = 1; k <= 3; ++k) frames_.Add(Block(k));
    Boot();
    session_->Start();
    session_->Frames(3);
    EXPECT_EQ(TakeLog(), LogPrefix() + "can't open /MS/OPEN-R/MW/DATA/P/F0000001.FBK\n");
    EXPECT_EQ(session_->Camera().Acknowledged(), 3);
    EXPECT_EQ(host::RegionsAlive(), 0u);
}

// The search looks at names a recording of every name would hold; with
// each of them taken it has no name left to give.
bool EveryNameTaken(int32_t number) {
    char path[FRAME_FILE_PATH_SIZE];
    FrameFilePath(number, path);
    testsupport::WriteFile(host::MediumPath(path), std::string());
    return true;
}

TEST_F(RecorderOnHost, WhenTheNamesRunOutTheRecordingEndsWithOneLine) {
    ASSERT_EQ(NumberAfterRecordings(EveryNameTaken), FRAME_FILE_LAST + 1);
    const size_t taken = DataFiles().size();
    ASSERT_TRUE(FileExists(Data("F9999999.FBK")));
    for (uint32_t k = 1; k <= 2; ++k) frames_.Add(Block(k));
    Boot();
    session_->Start();
    session_->Frames(2);
    EXPECT_EQ(TakeLog(), LogPrefix() + "Recorder::NotifyImage() : recording full at file 9999999\n");
    EXPECT_EQ(DataFiles().size(), taken);
    EXPECT_EQ(session_->Camera().Acknowledged(), 2);
}

// The medium of a recording of the numbers 1 to `lastTaken`, as far as the
// search can tell: the names it looks at that a recording would hold.
int32_t lastTaken = 0;

bool TakenUpToLast(int32_t number) {
    if (number > lastTaken) return false;
    char path[FRAME_FILE_PATH_SIZE];
    FrameFilePath(number, path);
    testsupport::WriteFile(host::MediumPath(path), std::string());
    return true;
}

TEST_F(RecorderOnHost, TheLastNameIsWrittenThenTheRecordingEnds) {
    lastTaken = FRAME_FILE_LAST - 1;
    ASSERT_EQ(NumberAfterRecordings(TakenUpToLast), FRAME_FILE_LAST);
    for (uint32_t k = 1; k <= 2; ++k) frames_.Add(Block(k));
    Boot();
    session_->Start();
    session_->Frames(2);
    EXPECT_EQ(ReadFile(Data("F9999999.FBK")), Bytes(Block(1)));
    EXPECT_EQ(TakeLog(), LogPrefix() + "Recorder::NotifyImage() : recording full at file 9999999\n");
}

TEST_F(RecorderOnHost, TheLastNameInTheWayIsKeptAndTheRecordingEnds) {
    lastTaken = FRAME_FILE_LAST - 2;
    ASSERT_EQ(NumberAfterRecordings(TakenUpToLast), FRAME_FILE_LAST - 1);
    testsupport::WriteFile(Data("F9999999.FBK"), "keep");
    for (uint32_t k = 1; k <= 2; ++k) frames_.Add(Block(k));
    Boot();
    session_->Start();
    session_->Frames(2);
    EXPECT_EQ(ReadFile(Data("F9999998.FBK")), Bytes(Block(1)));
    EXPECT_EQ(ReadFile(Data("F9999999.FBK")), "keep");
    EXPECT_EQ(TakeLog(), LogPrefix() + "Recorder::NotifyImage() : recording full at file 9999999\n");
}

}  // namespace
