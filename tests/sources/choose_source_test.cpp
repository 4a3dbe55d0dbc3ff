// The source a run's inputs are filmed from, chosen by the table of inputs:
// the scene without inputs, a recording played once for block files alone,
// a list filmed over again when pictures are in it or the blocks loop; a
// directory stands for its files of the kinds filmed, and nothing else.
#include "sources/ChooseSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/FbkBuilder.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/ScratchDir.h"

namespace {

const std::string PPM = std::string(VEDROLUX_SOURCE_DIR) + "/tests/pictures/fixtures/rgb-5x3.ppm";

class ChooseSourceFiles : public testsupport::HostTest {
  protected:
    void SetUp() override {
        testsupport::HostTest::SetUp();
        testsupport::FbkBuilder::Standard(16, 8, 1).WriteFile(dir_.File("a.fbk"));
        testsupport::FbkBuilder::Standard(16, 8, 2).WriteFile(dir_.File("B.FBK"));
        testsupport::WriteFile(dir_.File("c.ppm"), testsupport::ReadFile(PPM));
        testsupport::WriteFile(dir_.File("notes.txt"), "x\n");
        // Taken by name only: in a directory it is the object's own file.
        testsupport::WriteFile(dir_.File("LAYER_H.BMP"), "x\n");
    }
    testsupport::ScratchDir dir_;
};

TEST_F(ChooseSourceFiles, ByTheKindsOfTheInputs) {
    struct Case {
        const char* name;
        std::vector<std::string> inputs;
        bool loop;
        // The source's length (-1: without end) and whether it is a recording.
        int64_t length;
        bool recorded;
        int64_t available;
        bool onlyBlocks, anyBlocks;
        size_t files;
    };
    const Case cases[] = {
        {"the scene", {}, false, -1, false, -1, false, false, 0},
        {"blocks", {"a.fbk", "B.FBK"}, false, 2, true, 2, true, true, 2},
        {"blocks looped", {"a.fbk", "B.FBK"}, true, -1, true, -1, true, true, 2},
        {"a picture", {"c.ppm"}, false, -1, false, -1, false, false, 1},
        {"a block and a picture", {"a.fbk", "c.ppm"}, false, -1, false, -1, false, true, 2},
        // Its files of the kinds in name order: "B.FBK", "a.fbk", "c.ppm";
        // not LAYER_H.BMP.
        {"a directory", {"."}, false, -1, false, -1, false, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sources::SourceRequest request;
        for (const std::string& input : c.inputs) request.inputs.push_back(dir_.File(input));
        request.scene = "ball";
        request.size = {16, 8};
        request.loop = c.loop;
        sources::ChosenSource chosen;
        std::string error;
        ASSERT_TRUE(sources::ChooseSource(request, &chosen, &error)) << error;
        ASSERT_NE(chosen.source, nullptr);
        EXPECT_EQ(chosen.source->Length(), c.length);
        EXPECT_EQ(chosen.source->Recorded(), c.recorded);
        EXPECT_EQ(chosen.available, c.available);
        EXPECT_EQ(chosen.onlyBlocks, c.onlyBlocks);
        EXPECT_EQ(chosen.anyBlocks, c.anyBlocks);
        EXPECT_EQ(chosen.files.size(), c.files);
    }
}

TEST_F(ChooseSourceFiles, AnInputOfNoKindIsRefusedWithOneLineNamingIt) {
    sources::SourceRequest request;
    request.inputs = {dir_.File("a.fbk"), dir_.File("notes.txt")};
    request.scene = "ball";
    request.size = {16, 8};
    sources::ChosenSource chosen;
    std::string error;
    EXPECT_FALSE(sources::ChooseSource(request, &chosen, &error));
    EXPECT_EQ(error, dir_.File("notes.txt") +
                         ": unknown kind of input (expected .fbk, .png, .jpg, .jpeg, .ppm, .pgm, .pnm or .bmp)");
}

}  // namespace
