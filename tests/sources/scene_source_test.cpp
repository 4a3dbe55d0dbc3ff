// The camera's frames of a scene are the bytes a fresh drawing and
// synthesis of that frame give, whichever frames it made before (the ball's
// steps are stills, made once) and whatever table the sensor held when it
// made them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "rig/FrameMaker.h"
#include "rig/sensor/ColorTable.h"
#include "rig/sensor/FrameSynthesis.h"
#include "sources/Scene.h"
#include "tests/support/ObjectOnHost.h"

namespace {

std::vector<uint8_t> Fresh(const std::string& scene, rig::sensor::FrameSize size,
                           int64_t frameIndex, const rig::sensor::ColorTable& table) {
    pictures::RgbPicture picture;
    EXPECT_TRUE(sources::DrawScene(scene, frameIndex, 2 * size.width, 2 * size.height, &picture));
    std::vector<uint8_t> block;
    rig::sensor::SynthesizeFrame(picture, table, frameIndex, &block);
    return block;
}

// A channel that takes the ball's colours (Cr 150..230, Cb 120..190).
rig::sensor::ColorChannel BallChannel(uint8_t bit) {
    rig::sensor::ColorChannel channel;
    channel.bit = bit;
    for (auto& entry : channel.entries) {
        entry[rig::sensor::ENTRY_CR_MIN] = 150;
        entry[rig::sensor::ENTRY_CR_MAX] = 230;
        entry[rig::sensor::ENTRY_CB_MIN] = 120;
        entry[rig::sensor::ENTRY_CB_MAX] = 190;
    }
    return channel;
}

class SceneSourceFrames : public testsupport::HostTest {};

TEST_F(SceneSourceFrames, EveryFrameIsTheFrameMadeAfresh) {
    struct Case {
        const char* scene;
        rig::sensor::FrameSize size;
    };
    const Case cases[] = {
        {"ball", rig::sensor::DEFAULT_FRAME_SIZE},
        {"ball", {64, 48}},
        {"ball-dim", rig::sensor::DEFAULT_FRAME_SIZE},
        {"ball-dim", {64, 48}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.size.width));
        rig::sensor::ColorTable table;
        sources::SceneSource source(c.scene, c.size);
        rig::FrameMaker maker(&table);
        std::vector<uint8_t> block;
        std::string error;
        // More than two rolls of the ball, with the table changed in the
        // middle of the second and a frame asked for twice.
        const int64_t frames[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 12,
                                  13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 65545};
        for (int64_t k : frames) {
            SCOPED_TRACE(k);
            if (k == 14) table.Install(BallChannel(1));
            if (k == 18) table.Install(BallChannel(2));
            ASSERT_TRUE(maker.Next(source, k, &block, &error)) << error;
            const std::vector<uint8_t> fresh = Fresh(c.scene, c.size, k, table);
            ASSERT_EQ(block.size(), fresh.size());
            EXPECT_TRUE(block == fresh);
        }
    }
}

}  // namespace
