// The double-resolution luminance rebuilt from LAYER_H's detail bands.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "imagefile/HighResolution.h"
#include "intake/OFbkImageVectorData.h"
#include "tests/imagefile/BmpBytes.h"
#include "tests/support/FbkBuilder.h"

namespace {

using testsupport::FbkBuilder;

// Positions of the bands within a row of a detail layer.
const int SUB_Y = 0, SUB_V = 3, SUB_H = 4, SUB_D = 5;

struct Block {
    const char* name;
    int y, v, h, d;
    int upperLeft, upperRight, lowerLeft, lowerRight;
};

class BlockTable : public ::testing::TestWithParam<Block> {};

TEST_P(BlockTable, OneSampleBecomesItsTwoByTwoBlock) {
    const Block& c = GetParam();
    const testsupport::LayerShape layers[4] = {{24, 1, 1}, {19, 1, 1}, {19, 1, 1}, {20, 1, 1}};
    FbkBuilder frame(layers);
    frame.At(LAYER_H, SUB_Y, 0, 0) = static_cast<uint8_t>(c.y);
    frame.At(LAYER_H, SUB_V, 0, 0) = static_cast<uint8_t>(c.v);
    frame.At(LAYER_H, SUB_H, 0, 0) = static_cast<uint8_t>(c.h);
    frame.At(LAYER_H, SUB_D, 0, 0) = static_cast<uint8_t>(c.d);
    uint8_t* image = nullptr;
    int32_t width = -1, height = -1;
    ASSERT_TRUE(ReconstructHighResolution(frame.Block(), LAYER_H, &image, &width, &height));
    ASSERT_EQ(width, 2);
    ASSERT_EQ(height, 2);
    EXPECT_EQ(image[0], c.upperLeft);
    EXPECT_EQ(image[1], c.upperRight);
    EXPECT_EQ(image[2], c.lowerLeft);
    EXPECT_EQ(image[3], c.lowerRight);
    FreeHighResolution(image);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, BlockTable,
    ::testing::Values(Block{"no_detail_copies_y", 77, 128, 128, 128, 77, 77, 77, 77},
                      // 636 clips in the lower right.
                      Block{"all_255", 255, 255, 255, 255, 128, 128, 128, 255},
                      // -384 clips in the lower right.
                      Block{"all_0", 0, 0, 0, 0, 128, 128, 128, 0},
                      // One past either end: the upper row comes to 256, or to -1.
                      Block{"one_above_white_clips", 255, 127, 128, 128, 255, 255, 254, 254},
                      Block{"one_below_black_clips", 0, 129, 128, 128, 0, 0, 1, 1},
                      Block{"vertical_detail_lifts_lower_row", 100, 138, 128, 128, 90, 90, 110,
                            110},
                      // V +2, H +5, D -7: each pixel takes a different sign pattern.
                      Block{"each_detail_distinct", 100, 130, 133, 121, 86, 110, 104, 100}),
    [](const ::testing::TestParamInfo<Block>& info) { return std::string(info.param.name); });

TEST(HighResolution, ImageIsTwiceTheLayerWithTheTagRowRebuiltLast) {
    // 3 x 2, Y distinct everywhere; one detail only, in the last (tag) row.
    const testsupport::LayerShape layers[4] = {{24, 3, 2}, {19, 1, 1}, {19, 1, 1}, {20, 1, 1}};
    FbkBuilder frame(layers);
    frame.Fill(LAYER_H, [](int sub, int x, int y) { return sub == SUB_Y ? 10 + x + 20 * y : 128; });
    frame.At(LAYER_H, SUB_V, 2, 1) = 138;
    uint8_t* image = nullptr;
    int32_t width = 0, height = 0;
    ASSERT_TRUE(ReconstructHighResolution(frame.Block(), LAYER_H, &image, &width, &height));
    ASSERT_EQ(width, 6);
    ASSERT_EQ(height, 4);
    // 24 bytes, row after row from the top, nothing between rows.
    const int expected[4][6] = {{10, 10, 11, 11, 12, 12},
                                {10, 10, 11, 11, 12, 12},
                                {30, 30, 31, 31, 22, 22},
                                {30, 30, 31, 31, 42, 42}};
    for (int v = 0; v < 4; ++v)
        for (int u = 0; u < 6; ++u) EXPECT_EQ(image[v * 6 + u], expected[v][u]) << u << "," << v;
    FreeHighResolution(image);
}

// A layer of no pixels is rebuilt, however long its one side, while twice
// that side still fits the 32-bit size: 2^30 - 1 doubles to 2^31 - 2.
TEST(HighResolution, NoPixelsRebuildUpToTheLongestSideThatFits) {
    const int32_t longest = (1 << 30) - 1;
    const struct {
        int32_t width, height;
    } sides[] = {{0, longest}, {longest, 0}};
    for (const auto& side : sides) {
        FbkBuilder frame = FbkBuilder::Standard(8, 4);
        frame.SetRecordWord(LAYER_H, FBK_INFO_WIDTH, side.width);
        frame.SetRecordWord(LAYER_H, FBK_INFO_HEIGHT, side.height);
        uint8_t* image = nullptr;
        int32_t width = -1, height = -1;
        ASSERT_TRUE(ReconstructHighResolution(frame.Block(), LAYER_H, &image, &width, &height))
            << side.width << " x " << side.height;
        EXPECT_EQ(width, 2 * side.width);
        EXPECT_EQ(height, 2 * side.height);
        FreeHighResolution(image);
    }
}

TEST(HighResolution, ColourDetectionLayerIsRefusedSilently) {
    FbkBuilder frame = FbkBuilder::Standard(8, 4);
    testimage::CaptureLog();
    uint8_t sentinel = 0;
    uint8_t* image = &sentinel;
    int32_t width = 5, height = 5;
    EXPECT_FALSE(ReconstructHighResolution(frame.Block(), LAYER_C, &image, &width, &height));
    EXPECT_EQ(image, nullptr);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    EXPECT_EQ(testimage::TakeLog(), "");
    // What the frame handler does after a failure: a null image is no buffer.
    FreeHighResolution(image);
}

#if defined(__SANITIZE_ADDRESS__)
#define VEDROLUX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEDROLUX_ADDRESS_SANITIZER 1
#endif
#endif

TEST(HighResolution, FailedAllocationGivesTheNullImageSilently) {
#ifdef VEDROLUX_ADDRESS_SANITIZER
    GTEST_SKIP() << "the sanitizer reserves more address space than the limit allows";
#else
    // 8192 x 8192 asks for 256 MiB; the address space is capped well below
    // that for the call. The record alone says so: the bands are never read.
    FbkBuilder frame = FbkBuilder::Standard(8, 4);
    frame.SetRecordWord(LAYER_H, FBK_INFO_WIDTH, 8192);
    frame.SetRecordWord(LAYER_H, FBK_INFO_HEIGHT, 8192);
    std::ifstream statm("/proc/self/statm");
    unsigned long pages = 0;
    statm >> pages;
    ASSERT_GT(pages, 0u);
    rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_AS, &saved), 0);
    rlimit capped = saved;
    capped.rlim_cur = pages * static_cast<unsigned long>(sysconf(_SC_PAGESIZE)) + (64ul << 20);
    ASSERT_EQ(setrlimit(RLIMIT_AS, &capped), 0);
    // What the test relies on: under the cap an allocation of the image's
    // size fails. An emulator may ignore the limit (qemu-user does), and the
    // reconstruction would then read the bands the record only claims.
    void* volatile probe = std::malloc(static_cast<size_t>(4) * 8192 * 8192);
    const bool enforced = probe == nullptr;
    std::free(probe);
    if (!enforced) {
        setrlimit(RLIMIT_AS, &saved);
        GTEST_SKIP() << "RLIMIT_AS is not enforced here (an emulator may ignore it): "
                        "no allocation can be made to fail";
    }
    testimage::CaptureLog();
    uint8_t* image = nullptr;
    int32_t width = 1, height = 1;
    bool made = ReconstructHighResolution(frame.Block(), LAYER_H, &image, &width, &height);
    setrlimit(RLIMIT_AS, &saved);
    EXPECT_FALSE(made);
    EXPECT_EQ(image, nullptr);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    EXPECT_EQ(testimage::TakeLog(), "");
#endif
}

}  // namespace
