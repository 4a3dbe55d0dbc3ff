// Every writer against the reference's plain writers, byte for byte: the
// colour and grey images and the eight channel images of frames of several
// sizes (every row padding), with smooth pictures (clipping in large
// regions) and noisy ones (every byte random).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "imagefile/BmpWriter.h"
#include "intake/OFbkImageVectorData.h"
#include "tests/support/FbkBuilder.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/PlainWriters.h"

namespace {

enum Picture { SMOOTH, NOISY };

// Gradients across the whole range in each band, or the bytes of a fixed
// pseudo-random sequence.
uint8_t Sample(Picture picture, int band, int x, int y, uint32_t* random) {
    if (picture == SMOOTH) return static_cast<uint8_t>(x * 9 + y * 5 + band * 71);
    *random = *random * 1664525u + 1013904223u;
    return static_cast<uint8_t>(*random >> 24);
}

struct Size {
    const char* name;
    // LAYER_H, LAYER_M, LAYER_L and LAYER_C, as LayerShape.
    testsupport::LayerShape layers[4];
};

// Widths 13, 7, 5 and 3 pixels give row paddings of 1, 3 and 1 bytes; 20,
// 10 and 5 give 0, 2 and 1; 160 x 120 is the camera's own.
const Size SIZES[] = {
    {"13x5", {{24, 13, 5}, {19, 7, 3}, {19, 5, 2}, {20, 3, 1}}},
    {"20x8", {{24, 20, 8}, {19, 10, 4}, {19, 5, 2}, {20, 10, 4}}},
    {"28x12", {{24, 28, 12}, {19, 14, 6}, {19, 7, 3}, {20, 14, 6}}},
    {"160x120", {{24, 160, 120}, {19, 80, 60}, {19, 40, 30}, {20, 80, 60}}},
};

class WritersAgainstReference : public testsupport::HostTest {
  protected:
    testsupport::FbkBuilder Frame(const Size& size, Picture picture) {
        testsupport::FbkBuilder frame(size.layers, 7);
        uint32_t random = 12345;
        for (int layer = 0; layer < 4; ++layer)
            frame.Fill(layer,
                       [&](int sub, int x, int y) { return Sample(picture, sub, x, y, &random); });
        return frame;
    }
    std::string Path(const std::string& name) { return scratch_.File(name); }
    testsupport::ScratchDir scratch_;
};

TEST_F(WritersAgainstReference, EveryWriterWritesTheReferencesBytes) {
    for (const Size& size : SIZES) {
        for (Picture picture : {SMOOTH, NOISY}) {
            SCOPED_TRACE(std::string(size.name) + (picture == SMOOTH ? " smooth" : " noisy"));
            const testsupport::FbkBuilder frame = Frame(size, picture);
            BmpWriter writer;
            for (int layer : {LAYER_H, LAYER_M, LAYER_L}) {
                SCOPED_TRACE("layer " + std::to_string(layer));
                ASSERT_TRUE(writer.SaveLayer(Path("layer.bmp").c_str(), frame.Block(), layer));
                ASSERT_TRUE(
                    testsupport::PlainSaveLayer(Path("plain.bmp").c_str(), frame.Block(), layer));
                const std::string written = testsupport::ReadFile(Path("layer.bmp"));
                EXPECT_GT(written.size(), 54u);
                EXPECT_TRUE(written == testsupport::ReadFile(Path("plain.bmp")));
            }
            ASSERT_TRUE(writer.SaveChannels(Path("C").c_str(), frame.Block()));
            ASSERT_TRUE(testsupport::PlainSaveChannels(Path("PLAIN_C").c_str(), frame.Block()));
            for (int bit = 0; bit < 8; ++bit) {
                const std::string name = std::to_string(bit) + ".BMP";
                EXPECT_GT(testsupport::ReadFile(Path("C" + name)).size(), 54u);
                EXPECT_TRUE(testsupport::ReadFile(Path("C" + name)) ==
                            testsupport::ReadFile(Path("PLAIN_C" + name)))
                    << "channel " << bit;
            }
        }
    }
    EXPECT_EQ(TakeLog(), "");
}

// The grey writer at every row padding, with and without bytes to skip
// after each row.
TEST_F(WritersAgainstReference, TheGreyWriterWritesTheReferencesBytes) {
    for (int32_t width = 1; width <= 9; ++width) {
        for (int32_t skip : {0, 3}) {
            for (Picture picture : {SMOOTH, NOISY}) {
                SCOPED_TRACE("width " + std::to_string(width) + " skip " + std::to_string(skip) +
                             (picture == SMOOTH ? " smooth" : " noisy"));
                const int32_t height = 6;
                std::vector<uint8_t> pixels(static_cast<size_t>((width + skip) * height));
                uint32_t random = 99;
                for (int32_t y = 0; y < height; ++y)
                    for (int32_t x = 0; x < width + skip; ++x)
                        pixels[static_cast<size_t>(y * (width + skip) + x)] =
                            Sample(picture, 0, 29 * x, 41 * y, &random);
                BmpWriter writer;
                ASSERT_TRUE(
                    writer.SaveGrey(Path("grey.bmp").c_str(), pixels.data(), width, height, skip));
                ASSERT_TRUE(testsupport::PlainSaveGrey(Path("plain.bmp").c_str(), pixels.data(),
                                                       width, height, skip));
                EXPECT_TRUE(testsupport::ReadFile(Path("grey.bmp")) ==
                            testsupport::ReadFile(Path("plain.bmp")));
            }
        }
    }
}

}  // namespace
