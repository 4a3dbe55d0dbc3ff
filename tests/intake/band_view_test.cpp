// Band views, tag rows and colour frequencies read from hand-built blocks.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "intake/FbkBandView.h"
#include "intake/OFbkImageVectorData.h"
#include "tests/support/FbkBuilder.h"

namespace {

// Hand-made layer records and built blocks are turned into band views, and the pointers, strides
// and samples that come out are compared with places worked out by hand. A layer interleaves its
// bands row by row: one row of the first band, then the same row of the next. A view therefore
// steps down its own band by width plus skip. The table tests construct views straight from a
// record made here, with fields not named left at zero, while the later tests go through BandView
// and the record readers on a whole block.
FbkLayerInfo Info(int32_t format, int32_t width, int32_t height) {
    FbkLayerInfo info{};
    info.format = format;
    info.width = width;
    info.height = height;
    return info;
}

struct BandCase {
    const char* name;
    int32_t format;
    int32_t width;
    int32_t band;
    // Offset of the band's row 0 from the layer data, or -1 for a null pointer.
    ptrdiff_t offset;
    // Bytes between the end of one band row and the start of the next row of the same band; -1
    // leaves the skip unchecked.
    int32_t skip;
};

class BandTable : public ::testing::TestWithParam<BandCase> {};

TEST_P(BandTable, PointerAndSkipFollowTheFormat) {
    const BandCase& c = GetParam();
    uint8_t data[64] = {};
    FbkBandView view(Info(c.format, c.width, 3), data, c.band);
    if (c.offset < 0) {
        EXPECT_EQ(view.pointer, nullptr);
    } else {
        EXPECT_EQ(view.pointer, data + c.offset);
    }
    // The dimensions are copied from the record even when the band does not exist and the pointer
    // is null.
    EXPECT_EQ(view.width, c.width);
    EXPECT_EQ(view.height, 3);
    if (c.skip >= 0) {
        EXPECT_EQ(view.skip, c.skip);
    }
}

// With width 4, format 24 has six bands, so a band's skip is 5 * 4 = 20; format 19 has three,
// giving 2 * 4 = 8, and format 20 has one, giving 0. The offset is the band's place in the row
// times 4, and Cr comes before Cb: 4 and 8. A band the format lacks, or a number outside the
// range, gives a null pointer, yet formats 24 and 19 keep their skip.
INSTANTIATE_TEST_SUITE_P(Formats, BandTable,
                         ::testing::Values(BandCase{"Detail_Y", 24, 4, BAND_Y, 0, 20},
                                           BandCase{"Detail_Cr", 24, 4, BAND_CR, 4, 20},
                                           BandCase{"Detail_Cb", 24, 4, BAND_CB, 8, 20},
                                           BandCase{"Detail_V", 24, 4, BAND_VDETAIL, 12, 20},
                                           BandCase{"Detail_H", 24, 4, BAND_HDETAIL, 16, 20},
                                           BandCase{"Detail_D", 24, 4, BAND_DDETAIL, 20, 20},
                                           BandCase{"Detail_Cdt_null", 24, 4, BAND_CDT, -1, 20},
                                           BandCase{"Detail_band7_null", 24, 4, 7, -1, 20},
                                           BandCase{"Detail_negative_band_null", 24, 4, -1, -1, 20},
                                           BandCase{"YCrCb_Y", 19, 4, BAND_Y, 0, 8},
                                           BandCase{"YCrCb_Cb", 19, 4, BAND_CB, 8, 8},
                                           BandCase{"YCrCb_V_null", 19, 4, BAND_VDETAIL, -1, 8},
                                           BandCase{"Cdt_Cdt", 20, 4, BAND_CDT, 0, 0},
                                           BandCase{"Cdt_Y_null", 20, 4, BAND_Y, -1, -1},
                                           BandCase{"Format0_null", 0, 4, BAND_Y, -1, -1},
                                           BandCase{"Format21_null", 21, 4, BAND_CDT, -1, -1}),
                         [](const ::testing::TestParamInfo<BandCase>& info) {
                             // The name becomes part of the test's name, so it must be unique and
                             // hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST(BandView, SamplesAreFoundByRowStrideInABuiltBlock) {
    // LAYER_H 24 of width 4: BAND_DDETAIL of row 2 starts at data + 2*24 + 20;
    // LAYER_M 19 of width 2 (built standard: w/2): BAND_CB of row 1 at data + 6 + 4.
    testsupport::FbkBuilder frame = testsupport::FbkBuilder::Standard(4, 4);
    // Within a band the values reach at most 5 * 3 + 3 = 18, below the step of 20 between bands,
    // so every sample of the layer is different and a wrong stride or band shows up.
    frame.Fill(0, [](int sub, int x, int y) { return 20 * sub + 5 * y + x; });
    frame.Fill(1, [](int sub, int x, int y) { return 50 + 20 * sub + 7 * y + x; });
    FbkBandView detail = BandView(frame.Block(), LAYER_H, BAND_DDETAIL);
    const uint8_t* layerH = frame.Bytes().data() + frame.DataOffset(0);
    EXPECT_EQ(detail.pointer + 2 * (detail.width + detail.skip), layerH + 2 * 24 + 20);
    // Column 3 of row 2 in the sixth band: 100 + 10 + 3 = 113.
    EXPECT_EQ(detail.pointer[2 * (detail.width + detail.skip) + 3], 20 * 5 + 10 + 3);
    FbkBandView cb = BandView(frame.Block(), LAYER_M, BAND_CB);
    EXPECT_EQ(cb.pointer[1 * (cb.width + cb.skip) + 1], 50 + 40 + 7 + 1);
}

TEST(BandView, TagRowFieldCounterAndColourFrequencies) {
    testsupport::FbkBuilder frame = testsupport::FbkBuilder::Standard(16, 8);
    // Bytes 4..11: channels 4..7, then 0..3.
    frame.SetTag(0x1234, {40, 50, 60, 70, 0, 10, 20, 30});
    FbkBandView y = BandView(frame.Block(), LAYER_H, BAND_Y);
    // The tag lies in the last row of the layer: row 7, with six bands of 16 bytes in each row
    // before it.
    EXPECT_EQ(y.TagRow(), frame.Bytes().data() + frame.DataOffset(0) + 7 * 16 * 6);
    EXPECT_EQ(y.FieldCounter(), 0x1234u);
    // ColorFreq takes a mask with one bit set, not an index: bit 1 << i asks for channel i. Mask
    // 16 is channel 4, whose value 40 is the first of the eight bytes set above.
    const int bits[8] = {1, 2, 4, 8, 16, 32, 64, 128};
    const int expected[8] = {0, 10, 20, 30, 40, 50, 60, 70};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(y.ColorFreq(bits[i]), expected[i]) << "bit " << bits[i];
    // No bit, two bits, a bit beyond the eight channels and a negative number all answer 0.
    for (int bad : {0, 3, 256, -1}) EXPECT_EQ(y.ColorFreq(bad), 0) << "argument " << bad;
}

TEST(BandView, TagRowOfABandOfHeightOneIsItsFirstRow) {
    // One row of six 16-byte bands. The counter is stored low byte first, so 0x02, 0x01 reads as
    // 0x102.
    uint8_t data[6 * 16] = {0x02, 0x01};
    FbkBandView view(Info(24, 16, 1), data, BAND_Y);
    EXPECT_EQ(view.TagRow(), data);
    EXPECT_EQ(view.FieldCounter(), 0x102u);
}

TEST(LayerRecord, RecordsLieAtFixedPlacesAndDecodeLittleEndian) {
    // The frame number has its top bit set, so reading it as a signed value would show in the
    // check below.
    testsupport::FbkBuilder frame = testsupport::FbkBuilder::Standard(16, 8, 0x8000001f);
    for (int layer = 0; layer < 4; ++layer) {
        // The four 32-byte records start at byte 192 and so end at byte 320, whatever the layers
        // hold.
        EXPECT_EQ(LayerRecord(frame.Block(), layer), frame.Bytes().data() + 192 + 32 * layer);
        EXPECT_EQ(LayerPixels(frame.Block(), layer),
                  frame.Bytes().data() + frame.DataOffset(layer));
    }
    FbkLayerInfo c = ReadLayerInfo(LayerRecord(frame.Block(), LAYER_C));
    EXPECT_EQ(c.format, 20);
    EXPECT_EQ(c.width, 8);
    EXPECT_EQ(c.height, 4);
    EXPECT_EQ(c.frameNumber, 0x8000001fu);
    // Byte 20 of a record is the width. Decoding passes a negative value on unchanged, so judging
    // it is left to the caller.
    frame.SetRecordWord(LAYER_M, 20, -5);
    EXPECT_EQ(ReadLayerInfo(LayerRecord(frame.Block(), LAYER_M)).width, -5);
}

}  // namespace
