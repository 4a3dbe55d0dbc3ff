// Frame block files as the run looks at and reads them: each look gives
// back its descriptor, and a file removed under a run is its error, also
// where a colour table of the host's details it afresh.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "sources/ColorTableSource.h"
#include "rig/sensor/FrameSynthesis.h"
#include "sources/FbkFileSource.h"
#include "tests/support/FbkBuilder.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/ScratchDir.h"

namespace {


class BlockFiles : public testsupport::HostTest {
  protected:
    testsupport::ScratchDir dir_;
};

TEST_F(BlockFiles, EachLookAndReadGivesBackItsDescriptor) {
    const std::string path = dir_.File("a.fbk");
    testsupport::FbkBuilder::Standard(16, 8, 1).WriteFile(path);
    const std::string empty = dir_.File("empty.fbk");
    testsupport::WriteFile(empty, std::string());
    const size_t before = testsupport::OpenDescriptors();
    for (int i = 0; i < 50; ++i) {
        std::string error;
        std::vector<uint8_t> block;
        EXPECT_TRUE(sources::CheckBlockFile(path, &error)) << error;
        EXPECT_FALSE(sources::CheckBlockFile(empty, &error));
        EXPECT_TRUE(sources::ReadBlockFile(path, &block, &error)) << error;
        rig::SourceFrame frame;
        frame.block = &block;
        sources::FbkFileSource files({path});
        EXPECT_TRUE(files.Next(0, &frame, &error)) << error;
    }
    EXPECT_EQ(testsupport::OpenDescriptors(), before);
}

// A block file removed once the run began is the frame's error, not an
// empty block detected afresh.
TEST_F(BlockFiles, ARemovedFileIsItsErrorThroughAColourTableOfTheHosts) {
    const std::string path = dir_.File("a.fbk");
    testsupport::FbkBuilder::Standard(16, 8, 1).WriteFile(path);
    std::unique_ptr<rig::FrameSource> files(new sources::FbkFileSource({path}));
    sources::ColorTableSource source(std::move(files), rig::sensor::ColorTable());
    std::vector<int64_t> refused;
    source.SetRefusalObserver(
        [&refused](int64_t index, const std::string&) { refused.push_back(index); });
    ASSERT_EQ(unlink(path.c_str()), 0);
    std::vector<uint8_t> block = {1, 2, 3};
    rig::SourceFrame frame;
    frame.block = &block;
    std::string error;
    EXPECT_FALSE(source.Next(0, &frame, &error));
    EXPECT_EQ(error, path + ": No such file or directory");
    EXPECT_TRUE(refused.empty());
}

// The bound is the block the camera makes at its largest, 2048 x 2048; a
// block the camera makes at the smallest size is its size by the same
// reckoning: the header and records, then 6, 3, 3 and 1 bytes a sample.
TEST_F(BlockFiles, TheBoundIsTheLargestBlockTheCameraMakes) {
    EXPECT_EQ(sources::BlockFileBound().most, 30146880u);
    EXPECT_EQ(rig::sensor::FrameBlockBytes({16, 8}),
              320u + 6 * 16 * 8 + 3 * 8 * 4 + 3 * 4 * 2 + 8 * 4);
    const std::string path = dir_.File("a.fbk");
    testsupport::WriteFile(path, std::string());
    std::string error;
    ASSERT_EQ(truncate(path.c_str(), 30146880), 0);
    EXPECT_TRUE(sources::CheckBlockFile(path, &error)) << error;
    ASSERT_EQ(truncate(path.c_str(), 30146881), 0);
    EXPECT_FALSE(sources::CheckBlockFile(path, &error));
    EXPECT_EQ(error, path + ": larger than the largest frame block the camera makes (30146880 bytes)");
    std::vector<uint8_t> block;
    EXPECT_FALSE(sources::ReadBlockFile(path, &block, &error));
    EXPECT_TRUE(block.empty());
}

}  // namespace
