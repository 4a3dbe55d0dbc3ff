// Frame block files played through the camera: each read from its file
// every time it comes up, straight into the region it is sent in, so the
// object finds the file's bytes wherever the region places the block: a
// region of exactly the block for a recording, the live camera's buffer at
// its offset when a picture plays among the files. A read there that fails,
// or a file emptied under it, is refused in one plain line, and a file that
// can no longer be read ends the frames with it.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/Regions.h"
#include "rig/FrameMaker.h"
#include "rig/Machine.h"
#include "sources/FbkFileSource.h"
#include "sources/PlaylistSource.h"
#include "sources/Scene.h"
#include "tests/support/ObjectOnHost.h"

namespace {

// A delivery as the object got it: where its block lay and its bytes there.
struct Placed {
    size_t regionSize;
    size_t offset;
    std::vector<uint8_t> bytes;
};

class BlockFileSource : public testsupport::VedroluxOnMedium {
  protected:
    // Frame `index` of the ball scene at `width` x `height`, as a file.
    std::string WriteBlock(const std::string& name, int32_t width, int32_t height,
                           int64_t index) {
        sources::SceneSource scene("ball", rig::sensor::FrameSize{width, height});
        rig::FrameMaker maker;
        std::vector<uint8_t> block;
        std::string error;
        EXPECT_TRUE(maker.Next(scene, index, &block, &error)) << error;
        const std::string path = dir_.File(name);
        testsupport::WriteFile(path, block);
        return path;
    }

    void Play(rig::FrameSource* source, rig::CameraTiming timing = rig::CAMERA_CLOCKED) {
        session_.reset(new rig::Machine(host::Current(), source, {}));
        session_->Camera().SetTiming(timing);
        session_->Camera().SetFrameObserver([this](int64_t, const uint8_t*, size_t size) {
            const rig::CameraFrame& frame = session_->Camera().LastDelivered();
            const RCRegion* region = host::FindRegion(frame.region);
            ASSERT_NE(region, nullptr);
            const uint8_t* start = static_cast<const uint8_t*>(region->Base()) + frame.offset;
            placed_.push_back(
                Placed{region->Size(), frame.offset, std::vector<uint8_t>(start, start + size)});
        });
        ASSERT_TRUE(session_->Boot());
        session_->Start();
    }

    std::vector<uint8_t> Bytes(const std::string& path) {
        const std::string bytes = testsupport::ReadFile(path);
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    }

    std::unique_ptr<rig::Machine> session_;
    std::vector<Placed> placed_;
};

TEST_F(BlockFileSource, ARecordingsFrameIsItsFilesBytesInARegionOfExactlyThem) {
    const std::vector<std::string> files = {WriteBlock("a.fbk", 16, 8, 0),
                                            WriteBlock("b.fbk", 24, 12, 1),
                                            WriteBlock("c.fbk", 16, 8, 2)};
    sources::PlaylistSource playlist;
    for (const std::string& file : files) playlist.AddBlockFile(file);
    Play(&playlist);
    std::vector<std::vector<uint8_t>> expected;
    for (const std::string& file : files) expected.push_back(Bytes(file));
    session_->Frames(3);
    // Read again when it comes up again: what the file holds then.
    const std::string replaced = WriteBlock("d.fbk", 24, 12, 7);
    ASSERT_EQ(rename(replaced.c_str(), files[1].c_str()), 0);
    for (const std::string& file : files) expected.push_back(Bytes(file));
    ASSERT_FALSE(expected[4] == expected[1]);
    session_->Frames(3);
    ASSERT_EQ(placed_.size(), 6u);
    EXPECT_EQ(session_->Handled(), 6);
    for (size_t i = 0; i < placed_.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(placed_[i].offset, 0u);
        EXPECT_EQ(placed_[i].regionSize, expected[i].size());
        EXPECT_TRUE(placed_[i].bytes == expected[i]);
    }
}

TEST_F(BlockFileSource, AmongPicturesAFileIsItsBytesInTheLiveCamerasBuffer) {
    const std::string file = WriteBlock("a.fbk", 16, 8, 3);
    pictures::RgbPicture picture;
    picture.width = 32;
    picture.height = 16;
    picture.rgb.assign(3 * 32 * 16, 90);
    sources::PlaylistSource playlist;
    playlist.AddPicture(picture);
    playlist.AddBlockFile(file);
    // Every entry in turn: none lost while the object is busy.
    Play(&playlist, rig::CAMERA_INSTANT);
    session_->Frames(4);
    ASSERT_EQ(placed_.size(), 4u);
    const std::vector<uint8_t> expected = Bytes(file);
    for (size_t i = 1; i < placed_.size(); i += 2) {
        SCOPED_TRACE(i);
        EXPECT_EQ(placed_[i].offset, rig::CAMERA_BLOCK_OFFSET);
        EXPECT_EQ(placed_[i].regionSize % rig::CAMERA_PAGE, 0u);
        EXPECT_GE(placed_[i].regionSize, rig::CAMERA_BLOCK_OFFSET + expected.size());
        EXPECT_TRUE(placed_[i].bytes == expected);
    }
}

// Memory the source is offered for a block, with what happens to the file
// the moment it is asked for.
class TestRoom : public rig::BlockRoom {
  public:
    uint8_t* Take(size_t bytes) override {
        asked.push_back(bytes);
        if (whenAsked) whenAsked();
        if (memory == nullptr) {
            room.assign(bytes, 0);
            return room.data();
        }
        return memory;
    }
    std::vector<size_t> asked;
    std::function<void()> whenAsked;
    // Given in place of `room` when set.
    uint8_t* memory = nullptr;
    std::vector<uint8_t> room;
};

// A file read into the room is the frame's, placed; one that could not be
// read whole there is refused with the line reading it whole gives.
TEST_F(BlockFileSource, AReadIntoTheRoomIsPlacedAndAFailedOneRefusedInOneLine) {
    const std::string path = WriteBlock("a.fbk", 16, 8, 0);
    const std::vector<uint8_t> bytes = Bytes(path);
    std::vector<uint8_t> block(3, 1);
    std::string error;
    {
        TestRoom room;
        rig::SourceFrame frame;
        frame.block = &block;
        frame.room = &room;
        ASSERT_TRUE(sources::ReadBlockFile(path, &frame, &error)) << error;
        EXPECT_TRUE(frame.placed);
        EXPECT_EQ(room.asked, std::vector<size_t>{bytes.size()});
        EXPECT_TRUE(room.room == bytes);
    }
    {
        // Emptied once looked at: read anew, and an empty file is no frame.
        TestRoom room;
        room.whenAsked = [&] { testsupport::WriteFile(path, std::string()); };
        rig::SourceFrame frame;
        frame.block = &block;
        frame.room = &room;
        EXPECT_FALSE(sources::ReadBlockFile(path, &frame, &error));
        EXPECT_FALSE(frame.placed);
        EXPECT_EQ(error, path + ": empty frame block file");
    }
    {
        // Memory the kernel may not write into: the read fails.
        testsupport::WriteFile(path, bytes);
        void* readOnly = mmap(nullptr, bytes.size(), PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(readOnly, MAP_FAILED);
        TestRoom room;
        room.memory = static_cast<uint8_t*>(readOnly);
        rig::SourceFrame frame;
        frame.block = &block;
        frame.room = &room;
        const bool read = sources::ReadBlockFile(path, &frame, &error);
        munmap(readOnly, bytes.size());
        EXPECT_FALSE(read);
        EXPECT_FALSE(frame.placed);
        EXPECT_EQ(error, path + ": read error");
    }
}

// The second of two files emptied or removed after the first pass: the
// camera stops on it, with its line.
class UnreadableBlockFile : public BlockFileSource,
                            public ::testing::WithParamInterface<bool> {};

TEST_P(UnreadableBlockFile, EndsTheFramesWithItsOneLine) {
    const bool removed = GetParam();
    const std::string first = WriteBlock("a.fbk", 16, 8, 0);
    const std::string second = WriteBlock("b.fbk", 16, 8, 1);
    sources::FbkFileSource files({first, second, first, second});
    Play(&files);
    session_->Frames(2);
    if (removed) {
        ASSERT_EQ(unlink(second.c_str()), 0);
    } else {
        testsupport::WriteFile(second, std::string());
    }
    session_->Frames(2);
    EXPECT_EQ(placed_.size(), 3u);
    EXPECT_EQ(session_->Camera().Error(),
              second + (removed ? ": No such file or directory" : ": empty frame block file"));
}

INSTANTIATE_TEST_SUITE_P(EmptiedOrRemoved, UnreadableBlockFile, ::testing::Bool());

}  // namespace
