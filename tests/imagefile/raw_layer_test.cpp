// The raw dump of one layer: its bytes in the block's order, nothing else.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "imagefile/RawLayer.h"
#include "intake/LayerCheck.h"
#include "intake/OFbkImageVectorData.h"
#include "tests/imagefile/BmpBytes.h"
#include "tests/support/FbkBuilder.h"
#include "tests/support/ObjectOnHost.h"

namespace {

using testsupport::FbkBuilder;
using testsupport::ReadFile;

// Distinct for every row, band and column: 100 per row, 10 per band.
int Value(int sub, int x, int y) { return 100 * y + 10 * sub + x; }

// Two rows of six bands of four samples make 48 bytes. The largest value Value() gives here is 100
// + 50 + 3 = 153, so each fits a byte and no two are alike: a band or row out of order, dropped or
// written twice changes the file.
TEST(RawLayer, DetailLayerIsEveryRowOfAllSixBands) {
    const testsupport::LayerShape layers[4] = {{24, 4, 2}, {19, 2, 1}, {19, 1, 1}, {20, 2, 1}};
    FbkBuilder frame(layers);
    frame.Fill(LAYER_H, Value);
    // The layer that follows must not leak into the file.
    frame.Fill(LAYER_M, [](int, int, int) { return 0xAA; });
    testsupport::ScratchDir dir;
    const std::string path = dir.File("LAYER_H.RAW");
    {
        // The old file is 100 bytes long, more than the 48 of the dump, so a writer that overwrote
        // it without cutting it short would leave a tail of x behind.
        FILE* old = std::fopen(path.c_str(), "w");
        ASSERT_NE(old, nullptr);
        std::fputs(std::string(100, 'x').c_str(), old);
        std::fclose(old);
    }
    testimage::CaptureLog();
    SaveRawLayer(path.c_str(), frame.Block(), LAYER_H);

    testimage::Bytes expected;
    // Row 0: Y, Cr, Cb, V, H, D; then row 1, the tag row, the same way.
    expected.Raw({0,  1,  2,  3,  10, 11, 12, 13, 20, 21, 22, 23,
                  30, 31, 32, 33, 40, 41, 42, 43, 50, 51, 52, 53});
    expected.Raw({100, 101, 102, 103, 110, 111, 112, 113, 120, 121, 122, 123,
                  130, 131, 132, 133, 140, 141, 142, 143, 150, 151, 152, 153});
    // One comparison covers length, order and content, since the file has neither header nor
    // padding.
    EXPECT_EQ(ReadFile(path), expected.data);
    EXPECT_EQ(testimage::TakeLog(), "");
}

// A colour detection layer is dumped as width times height bytes even when its record names
// another format. Here that is 3 x 2 = 6 bytes, where three bands would give 18 and six bands 36.
TEST(RawLayer, ColourDetectionLayerIsOneByteAPixelWhateverItsFormat) {
    const struct {
        const char* name;
        int32_t format;
    } rows[] = {{"cdt", 20}, {"ycrcb", 19}, {"detail", 24}, {"unknown", 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const testsupport::LayerShape layers[4] = {{24, 4, 2}, {19, 2, 1}, {19, 1, 1}, {20, 3, 2}};
        FbkBuilder frame(layers);
        // A run of bytes after the layer, so a longer dump would show.
        frame.Bytes().resize(frame.Bytes().size() + 64, 0xAA);
        frame.Fill(LAYER_C, [](int, int x, int y) { return 7 + 3 * x + 16 * y; });
        // Only the record's word changes, after the frame was laid out with format 20, so the
        // samples stay where Fill put them.
        frame.SetRecordWord(LAYER_C, 0, row.format);
        testsupport::ScratchDir dir;
        const std::string path = dir.File("LAYER_C.RAW");
        SaveRawLayer(path.c_str(), frame.Block(), LAYER_C);
        // Row 0 is 7, 10, 13 and row 1 is 23, 26, 29, from 7 + 3x + 16y.
        EXPECT_EQ(ReadFile(path), std::string("\x07\x0A\x0D\x17\x1A\x1D", 6));
    }
}

// `bands` has to agree with `format`, as the test computes the expected length from it and not
// from the record.
struct PlacedLast {
    const char* name;
    int32_t format;
    int bands;
};

class RawLayerPlacedLast : public ::testing::TestWithParam<PlacedLast> {};

// LAYER_H ends where its region ends: the dump is exactly its format's bands
// of every row, and the layer check agrees that it fits.
TEST_P(RawLayerPlacedLast, IsItsBandsTimesWidthTimesHeightAndNoByteMore) {
    const PlacedLast& c = GetParam();
    const int32_t width = 4, height = 3;
    FbkBuilder frame = FbkBuilder::Standard(8, 4);
    std::vector<uint8_t>& bytes = frame.Bytes();
    // The offset is the size before the insert, so the new layer starts right behind the builder's
    // own bytes.
    const int32_t offset = static_cast<int32_t>(bytes.size());
    std::string layer;
    // The bytes count up from 1, to 36 for three bands and to 72 for six, so none repeats and none
    // is zero.
    for (int i = 0; i < c.bands * width * height; ++i) layer += static_cast<char>(i + 1);
    bytes.insert(bytes.end(), layer.begin(), layer.end());
    // The record is pointed at the appended bytes only after the insert, which may move the
    // vector's storage. For the same reason Block() is asked for afresh below.
    frame.SetRecordWord(LAYER_H, FBK_INFO_FORMAT, c.format);
    frame.SetRecordWord(LAYER_H, FBK_INFO_DATA_OFFSET, offset);
    frame.SetRecordWord(LAYER_H, FBK_INFO_WIDTH, width);
    frame.SetRecordWord(LAYER_H, FBK_INFO_HEIGHT, height);
    // The region's size is exactly the offset plus the layer, with no slack. The assertion stops
    // the test here if the check disagrees, before the dump reads those bytes.
    ASSERT_TRUE(LayerFitsRegion(frame.Block(), bytes.size(), LAYER_H));
    testsupport::ScratchDir dir;
    const std::string path = dir.File("LAYER_H.RAW");
    testimage::CaptureLog();
    SaveRawLayer(path.c_str(), frame.Block(), LAYER_H);
    EXPECT_EQ(ReadFile(path), layer);
    EXPECT_EQ(testimage::TakeLog(), "");
}

INSTANTIATE_TEST_SUITE_P(Formats, RawLayerPlacedLast,
                         ::testing::Values(PlacedLast{"ThreeBands", 19, 3},
                                           PlacedLast{"SixBands", 24, 6}),
                         [](const ::testing::TestParamInfo<PlacedLast>& info) {
                             return std::string(info.param.name);
                         });

// A layer of no pixels: an empty file replaces the old one, nothing logged.
TEST(RawLayer, NoPixelsGiveAnEmptyFileAndNoLine) {
    // One side is zero and the other is not, so the empty result has to come from the product of
    // the two.
    const struct {
        const char* name;
        int layer;
        int32_t width, height;
    } rows[] = {{"no columns", LAYER_H, 0, 4}, {"no rows", LAYER_H, 8, 0},
                {"detection layer of no columns", LAYER_C, 0, 4}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FbkBuilder frame = FbkBuilder::Standard(8, 4);
        frame.SetRecordWord(row.layer, FBK_INFO_WIDTH, row.width);
        frame.SetRecordWord(row.layer, FBK_INFO_HEIGHT, row.height);
        testsupport::ScratchDir dir;
        const std::string path = dir.File("LAYER.RAW");
        FILE* old = std::fopen(path.c_str(), "w");
        ASSERT_NE(old, nullptr);
        std::fputs("earlier bytes", old);
        std::fclose(old);
        testimage::CaptureLog();
        SaveRawLayer(path.c_str(), frame.Block(), row.layer);
        // Existence is checked on its own, so the test does not lean on what ReadFile gives for a
        // file that is not there.
        EXPECT_TRUE(testsupport::FileExists(path));
        EXPECT_EQ(ReadFile(path), "");
        EXPECT_EQ(testimage::TakeLog(), "");
    }
}

TEST(RawLayer, MissingDirectoryLogsOneLineAndMakesNoFile) {
    FbkBuilder frame = FbkBuilder::Standard(8, 4);
    testsupport::ScratchDir dir;
    // The directory "missing" is never made, and opening a file for writing does not create its
    // parent directories, so the open fails.
    const std::string path = dir.File("missing/LAYER_H.RAW");
    testimage::CaptureLog();
    SaveRawLayer(path.c_str(), frame.Block(), LAYER_H);
    EXPECT_EQ(testimage::OnlyLine(testimage::TakeLog()), "can't open " + path);
    EXPECT_FALSE(testsupport::FileExists(path));
}

}  // namespace
