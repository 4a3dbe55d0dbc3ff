// The built-in scene filmed through the table the object installs: the
// ball and the two patches each show up in their own detection bit.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "rig/FrameMaker.h"
#include "rig/sensor/ColorTable.h"
#include "rig/sensor/FrameSynthesis.h"
#include "sources/Scene.h"
#include "tests/support/Bytes.h"
#include "tests/support/ObjectOnHost.h"

namespace {

// Boots the object so that its colour table reaches the simulated sensor, then renders ten frames
// of the default scene through that same table. Each frame block is read back by raw offsets, and
// its LAYER_C samples are compared with the geometry computed for the same frame index. Bytes from
// the tag row are gathered across frames to show that they vary.
class SceneDetection : public testsupport::ObjectOnHost {};

TEST_F(SceneDetection, BallAndPatchesCarryTheirChannelBitsInLayerC) {
    Boot();
    ASSERT_EQ(session_->Camera().Sensor().Table().Channels().size(), 3u);
    sources::SceneSource scene(sources::DEFAULT_SCENE, rig::sensor::DEFAULT_FRAME_SIZE);
    rig::FrameMaker maker(&session_->Camera().Sensor().Table());
    std::set<std::vector<uint8_t>> frequencies;
    for (int64_t index = 0; index < 10; ++index) {
        SCOPED_TRACE("frame " + std::to_string(index));
        std::vector<uint8_t> block;
        std::string error;
        ASSERT_TRUE(maker.Next(scene, index, &block, &error)) << error;
        // Layer records of 32 bytes follow the 192-byte header, so the fourth starts at 288, with
        // its data offset at 300, width at 308 and height at 312.
        const uint32_t offset = testsupport::Word32At(block, 192 + 3 * 32 + 12);
        const int width = static_cast<int>(testsupport::Word32At(block, 192 + 3 * 32 + 20));
        const int height = static_cast<int>(testsupport::Word32At(block, 192 + 3 * 32 + 24));
        ASSERT_EQ(width, 80);
        ASSERT_EQ(height, 60);
        // A LAYER_C sample stands for 4 x 4 pixels of the 320 x 240 picture.
        const sources::BallSceneLayout layout = sources::BallLayout(index, 320, 240);
        // Counted afresh for each frame, so a part that no sample reached fails below instead of
        // passing unchecked.
        int checked[3] = {};
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // The centre of the sample's 4 x 4 pixels: x = 10 gives 42.
                const double cx = 4 * x + 2, cy = 4 * y + 2;
                const uint8_t bits = block.at(offset + width * y + x);
                // Signed distance to the ball's edge, negative inside it.
                const double ball =
                    std::hypot(cx - layout.ballX, cy - layout.ballY) - layout.ballRadius;
                // Keeps one sample's width from the patch's edges and the ball, where colours may
                // mix: with left at 40, x = 10 (42) is out and x = 11 (46) is in.
                auto inside = [&](const sources::SceneRect& r) {
                    return cx > r.left + 4 && cx < r.right - 4 && cy > r.top + 4 &&
                           cy < r.bottom - 4 && ball > 4;
                };
                if (ball < -4) {
                    EXPECT_EQ(bits, 1) << "ball at " << x << "," << y;
                    ++checked[0];
                } else if (inside(layout.blueGreen)) {
                    EXPECT_EQ(bits, 2) << "blue-green patch at " << x << "," << y;
                    ++checked[1];
                } else if (inside(layout.orange)) {
                    EXPECT_EQ(bits, 4) << "orange patch at " << x << "," << y;
                    ++checked[2];
                } else if (ball > 4 && !inside(layout.blueGreen) && !inside(layout.orange) &&
                           (cx < layout.blueGreen.left - 4 || cx > layout.blueGreen.right + 4 ||
                            cy < layout.blueGreen.top - 4 || cy > layout.blueGreen.bottom + 4) &&
                           (cx < layout.orange.left - 4 || cx > layout.orange.right + 4 ||
                            cy < layout.orange.top - 4 || cy > layout.orange.bottom + 4)) {
                    // Samples within the margin of an edge match no branch and go unchecked.
                    EXPECT_EQ(bits, 0) << "background at " << x << "," << y;
                }
            }
        }
        for (int i = 0; i < 3; ++i) EXPECT_GT(checked[i], 0) << "part " << i;
        // The last of LAYER_H's 120 rows, each six bands of 160 bytes, starts 114240 bytes into
        // its data.
        const size_t tag =
            testsupport::Word32At(block, 192 + 12) + static_cast<size_t>(119) * 6 * 160;
        // Bytes 4 to 11 of that row; the set keeps distinct values only, so two repeats in ten
        // frames still pass.
        frequencies.insert(std::vector<uint8_t>(block.begin() + tag + 4, block.begin() + tag + 12));
    }
    // The frequencies change as the ball rolls.
    EXPECT_GE(frequencies.size(), 8u);
}

}  // namespace
