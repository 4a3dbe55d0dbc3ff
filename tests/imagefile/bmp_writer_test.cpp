// BMP files of colour layers and grey buffers against hand-spelled bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "imagefile/BmpHeaders.h"
#include "imagefile/BmpWriter.h"
#include "intake/OFbkImageVectorData.h"
#include "tests/imagefile/BmpBytes.h"
#include "tests/support/FbkBuilder.h"
#include "tests/support/ObjectOnHost.h"

namespace {

using testimage::Bytes;
using testimage::Header;
using testsupport::FbkBuilder;
using testsupport::ReadFile;

// Samples whose conversions are fixed by hand (blue, green, red in the file).
struct Sample {
    // Values run in the order Put stores them: bands 0, 1 and 2 of a layer.
    int y, cr, cb;
};
const Sample A = {255, 128, 128};  // 255 255 255
const Sample B = {0, 128, 128};    // 0 0 0
const Sample C = {128, 128, 128};  // 128 128 128
const Sample D = {128, 129, 128};  // 128 126 129
// Both chroma values are far from 128, so red would fall below zero and is held at 0 while blue
// climbs from 3 to 206.
const Sample E = {3, 90, 230};     // 206 2 0
const Sample F = {255, 255, 255};  // 255 77 255
const Sample G = {0, 0, 0};        // 0 178 0
const Sample H = {128, 128, 0};    // 0 176 128: only Cb moves, so Cr and Cb cannot trade

void Put(FbkBuilder& frame, int layer, int x, int y, const Sample& s) {
    frame.At(layer, 0, x, y) = static_cast<uint8_t>(s.y);
    frame.At(layer, 1, x, y) = static_cast<uint8_t>(s.cr);
    frame.At(layer, 2, x, y) = static_cast<uint8_t>(s.cb);
}

// The callbacks are lambdas without captures, since only those convert to a plain function
// pointer. The file is closed before it is read back, as buffered bytes may not have reached it
// earlier.
std::string WriteWith(void (*write)(BmpWriter&, FILE*), const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "w");
    EXPECT_NE(file, nullptr);
    BmpWriter writer;
    write(writer, file);
    std::fclose(file);
    return ReadFile(path);
}

TEST(BmpHeaders, InfoHeaderHoldsTheFileBytesInMemory) {
    BmpFileHeader file;
    BmpInfoHeader info;
    // Five pixels take 15 bytes, padded to 16; two rows make 32, and 54 header bytes bring the
    // file to 86.
    ASSERT_TRUE(FillBmpHeaders(5, 2, file, info));
    EXPECT_EQ(file.bfSize, 86u);
    EXPECT_EQ(file.bfOffBits, 54u);
    std::string expected = Header(86, 5, 2, 32).substr(14);
    // Comparing whole strings also checks the length: the structure must be exactly the 40 bytes
    // left after the 14 of the file header, with no compiler padding between fields.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&info), sizeof info), expected);
    // A negative height (top-down) keeps its two's-complement bytes.
    info.biHeight.Set(-2);
    EXPECT_EQ(std::memcmp(info.biHeight.bytes, "\xFE\xFF\xFF\xFF", 4), 0);
    EXPECT_EQ(info.biHeight.Get(), -2);
}

TEST(BmpHeaders, NumbersAndFileHeaderGoLeastSignificantByteFirst) {
    testsupport::ScratchDir dir;
    EXPECT_EQ(WriteWith(
                  [](BmpWriter& w, FILE* f) {
                      w.WriteUInt16(f, 0xA1B2);
                      w.WriteUInt32(f, 0x11223344);
                  },
                  dir.File("numbers")),
              std::string("\xB2\xA1\x44\x33\x22\x11", 6));
    // Odd low bytes: no bit of either byte is lost or moved.
    EXPECT_EQ(WriteWith(
                  [](BmpWriter& w, FILE* f) {
                      w.WriteUInt16(f, 0x8001);
                      w.WriteUInt16(f, 0x7FFF);
                      w.WriteUInt32(f, 0x80FF0181);
                  },
                  dir.File("odd")),
              std::string("\x01\x80\xFF\x7F\x81\x01\xFF\x80", 8));
    EXPECT_EQ(WriteWith(
                  [](BmpWriter& w, FILE* f) {
                      // Every numeric byte differs, so a swapped field or byte order shows.
                      // Written one by one the fields come to 2 + 4 + 2 + 2 + 4 = 14 bytes.
                      BmpFileHeader h = {{'B', 'M'}, 0x01020304, 0x0506, 0x0708, 0x090A0B0C};
                      w.WriteFileHeader(f, h);
                  },
                  dir.File("header")),
              std::string("BM\x04\x03\x02\x01\x06\x05\x08\x07\x0C\x0B\x0A\x09", 14));
}

TEST(BmpWriter, FourByTwoLayerStartsWithTheBottomRow) {
    // The second entry shapes LAYER_M, 4 by 2; the other layers differ in size, so taking
    // dimensions from the wrong one changes the header.
    const testsupport::LayerShape layers[4] = {{24, 2, 2}, {19, 4, 2}, {19, 1, 1}, {20, 2, 2}};
    FbkBuilder frame(layers);
    // Between them the two rows use all eight samples once, so this one image covers the whole
    // conversion table.
    const Sample top[4] = {A, B, C, E};
    const Sample bottom[4] = {D, F, G, H};
    for (int x = 0; x < 4; ++x) {
        Put(frame, LAYER_M, x, 0, top[x]);
        Put(frame, LAYER_M, x, 1, bottom[x]);
    }
    testsupport::ScratchDir dir;
    const std::string path = dir.File("LAYER_M.BMP");
    // Capturing also drops lines logged earlier, so the empty log expected at the end speaks for
    // this save alone.
    testimage::CaptureLog();
    BmpWriter writer;
    ASSERT_TRUE(writer.SaveLayer(path.c_str(), frame.Block(), LAYER_M));

    Bytes expected;
    expected.data = Header(78, 4, 2, 24);
    // Source row 1 first; 12 bytes a row, no padding.
    expected.Raw({128, 126, 129, 255, 77, 255, 0, 178, 0, 0, 176, 128});
    expected.Raw({255, 255, 255, 0, 0, 0, 128, 128, 128, 206, 2, 0});
    EXPECT_EQ(ReadFile(path), expected.data);
    EXPECT_EQ(testimage::TakeLog(), "");
}

TEST(BmpWriter, FiveByTwoDetailLayerPadsRowsToSixteenBytes) {
    const testsupport::LayerShape layers[4] = {{24, 5, 2}, {19, 2, 1}, {19, 1, 1}, {20, 2, 1}};
    FbkBuilder frame(layers);
    // The detail bands lie between the rows' colour bands and must not be read.
    frame.Fill(LAYER_H, [](int, int, int) { return 0x77; });
    const Sample top[5] = {A, B, C, D, E};
    const Sample bottom[5] = {F, G, H, A, B};
    for (int x = 0; x < 5; ++x) {
        Put(frame, LAYER_H, x, 0, top[x]);
        Put(frame, LAYER_H, x, 1, bottom[x]);
    }
    testsupport::ScratchDir dir;
    const std::string path = dir.File("LAYER_H.BMP");
    BmpWriter writer;
    ASSERT_TRUE(writer.SaveLayer(path.c_str(), frame.Block(), LAYER_H));

    Bytes expected;
    expected.data = Header(86, 5, 2, 32);
    // Source row 1, F to B, comes first: 15 colour bytes and one zero to reach a multiple of four.
    expected.Raw({255, 77, 255, 0, 178, 0, 0, 176, 128, 255, 255, 255, 0, 0, 0, 0});
    expected.Raw({255, 255, 255, 0, 0, 0, 128, 128, 128, 128, 126, 129, 206, 2, 0, 0});
    EXPECT_EQ(ReadFile(path), expected.data);
}

TEST(BmpWriter, GreyBufferHonoursSkipAndRepeatsEachValue) {
    // Rows of 3 pixels and 2 bytes between them that are not image.
    const uint8_t pixels[] = {10, 20, 30, 0xEE, 0xEE, 40, 50, 60, 0xEE, 0xEE};
    testsupport::ScratchDir dir;
    const std::string path = dir.File("LAYER_HR.BMP");
    BmpWriter writer;
    ASSERT_TRUE(writer.SaveGrey(path.c_str(), pixels, 3, 2, 2));

    Bytes expected;
    expected.data = Header(78, 3, 2, 24);
    // Each grey value fills blue, green and red; the 9 bytes of a row are padded with three zeros
    // to 12, giving 24 for two rows and 78 for the file.
    expected.Raw({40, 40, 40, 50, 50, 50, 60, 60, 60, 0, 0, 0});
    expected.Raw({10, 10, 10, 20, 20, 20, 30, 30, 30, 0, 0, 0});
    EXPECT_EQ(ReadFile(path), expected.data);
}

// With no pixel to read, a null buffer is no fault: the headers alone.
TEST(BmpWriter, EmptyImageIsTheHeadersAlone) {
    const struct {
        int32_t width, height;
    } sizes[] = {{0, 0}, {4, 0}, {0, 2}};
    // Either dimension being zero leaves an image size of 0, yet the header still carries the
    // other one as given. Each case has its own directory, so a file from the previous size cannot
    // satisfy the check.
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        testsupport::ScratchDir dir;
        const std::string path = dir.File("LAYER_HR.BMP");
        BmpWriter writer;
        EXPECT_TRUE(writer.SaveGrey(path.c_str(), nullptr, size.width, size.height, 0));
        EXPECT_EQ(ReadFile(path), Header(54, size.width, size.height, 0));
    }
}

TEST(BmpWriter, ExistingFileIsReplaced) {
    const testsupport::LayerShape layers[4] = {{24, 2, 2}, {19, 4, 2}, {19, 1, 1}, {20, 2, 2}};
    FbkBuilder frame(layers);
    testsupport::ScratchDir dir;
    const std::string path = dir.File("LAYER_M2.BMP");
    FILE* old = std::fopen(path.c_str(), "w");
    ASSERT_NE(old, nullptr);
    // Longer than the 78 bytes that replace it, so leftovers of the old content would show in the
    // size.
    std::fputs(std::string(500, 'x').c_str(), old);
    std::fclose(old);
    BmpWriter writer;
    ASSERT_TRUE(writer.SaveLayer(path.c_str(), frame.Block(), LAYER_M));
    // All samples 0: Y 0, Cr and Cb 0, as G above.
    const std::string file = ReadFile(path);
    // Stops here on a wrong size, before the header is cut out and the pixels are decoded.
    ASSERT_EQ(file.size(), 78u);
    EXPECT_EQ(file.substr(0, 54), Header(78, 4, 2, 24));
    testimage::Decoded image(file);
    // Byte 1 is green, the one channel that is not 0 for an all-zero sample, so the pixel is told
    // apart from plain black.
    EXPECT_EQ(image.At(3, 0, 1), 178);
}

TEST(BmpWriter, ColourDetectionLayerIsRefusedSilently) {
    FbkBuilder frame = FbkBuilder::Standard(8, 4);
    testsupport::ScratchDir dir;
    const std::string path = dir.File("LAYER_C.BMP");
    testimage::CaptureLog();
    BmpWriter writer;
    // The refusal shows only in the return value: no file is created and nothing is logged, so a
    // caller has to check the result.
    EXPECT_FALSE(writer.SaveLayer(path.c_str(), frame.Block(), LAYER_C));
    EXPECT_FALSE(testsupport::FileExists(path));
    EXPECT_EQ(testimage::TakeLog(), "");
}

}  // namespace
