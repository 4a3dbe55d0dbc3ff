// The sensor's synthesis a row at a time gives the bytes of its plain form,
// a pixel and a sample at a time: the conversion for every colour, and
// whole blocks for pictures, tables and sizes that reach the edges (levels 0
// and 255, luminances on a half, rows with remainders for the vector loops,
// the widest frame, tables the fast detection cannot take).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "rig/sensor/ColorTable.h"
#include "rig/sensor/FrameSynthesis.h"
#include "rig/sensor/SynthesisRows.h"
#include "tests/support/PlainSynthesis.h"

namespace {

TEST(SynthesisRows, TheConversionOfARowIsRgbToYCrCbForAll2To24Colours) {
    // A row of every G and B for each R: 65536 pixels, longer than a row of
    // the widest picture, and a row of 5 that leaves only a remainder.
    std::vector<uint8_t> rgb(3 * 65536), ys(65536), crs(65536), cbs(65536);
    size_t wrong = 0, halves = 0;
    for (int r = 0; r < 256; ++r) {
        for (int i = 0; i < 65536; ++i) {
            rgb[3 * i] = static_cast<uint8_t>(r);
            rgb[3 * i + 1] = static_cast<uint8_t>(i >> 8);
            rgb[3 * i + 2] = static_cast<uint8_t>(i);
        }
        rig::sensor::ConvertRow(rgb.data(), 65536, ys.data(), crs.data(), cbs.data());
        for (int i = 0; i < 65536; ++i) {
            const rig::sensor::YCrCb want = rig::sensor::RgbToYCrCb(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
            const bool same = ys[i] == want.y && crs[i] == want.cr && cbs[i] == want.cb;
            if (!same && wrong++ < 5)
                ADD_FAILURE() << "colour " << r << "," << (i >> 8) << "," << (i & 255);
            halves += (51 * r + 100 * (i >> 8) + 19 * (i & 255) + 85) % 170 == 0;
        }
    }
    EXPECT_EQ(wrong, 0u);
    // The colours whose luminance lies on a half, where the doubles decide.
    EXPECT_EQ(halves, 98690u);
    const uint8_t five[15] = {0, 0, 0, 255, 255, 255, 255, 0, 255, 0, 255, 0, 1, 2, 3};
    uint8_t y[5], cr[5], cb[5];
    rig::sensor::ConvertRow(five, 5, y, cr, cb);
    for (int i = 0; i < 5; ++i) {
        const rig::sensor::YCrCb want = rig::sensor::RgbToYCrCb(five[3 * i], five[3 * i + 1], five[3 * i + 2]);
        EXPECT_EQ(y[i], want.y) << i;
        EXPECT_EQ(cr[i], want.cr) << i;
        EXPECT_EQ(cb[i], want.cb) << i;
    }
}

// A fixed xorshift sequence.
struct Noise {
    uint32_t state = 2463534242u;
    uint8_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<uint8_t>(state >> 24);
    }
};

enum class Kind { NOISE, HALVES, EXTREMES, GRADIENT };

pictures::RgbPicture Picture(Kind kind, rig::sensor::FrameSize size) {
    pictures::RgbPicture picture;
    picture.width = 2 * size.width;
    picture.height = 2 * size.height;
    picture.rgb.resize(3 * static_cast<size_t>(picture.width) * picture.height);
    Noise noise;
    for (int32_t y = 0; y < picture.height; ++y) {
        for (int32_t x = 0; x < picture.width; ++x) {
            uint8_t* p = picture.Pixel(x, y);
            switch (kind) {
                case Kind::NOISE:
                    for (int k = 0; k < 3; ++k) p[k] = noise.Next();
                    break;
                case Kind::HALVES:
                    // Random colours moved to the nearest whose luminance
                    // lies on a half: B steps until 51 R + 100 G + 19 B + 85
                    // is a multiple of 170, or R does where B cannot.
                    p[0] = noise.Next();
                    p[1] = noise.Next();
                    p[2] = noise.Next();
                    for (int step = 0; step < 512; ++step) {
                        if ((51 * p[0] + 100 * p[1] + 19 * p[2] + 85) % 170 == 0) break;
                        if (step < 256)
                            ++p[2];
                        else
                            ++p[0];
                    }
                    break;
                case Kind::EXTREMES:
                    // Each component 0 or 255: the clipped corners, and
                    // details of every sign at their largest.
                    for (int k = 0; k < 3; ++k) p[k] = (noise.Next() & 1) ? 255 : 0;
                    break;
                case Kind::GRADIENT:
                    p[0] = static_cast<uint8_t>(x);
                    p[1] = static_cast<uint8_t>(y);
                    p[2] = static_cast<uint8_t>(x + y);
                    break;
            }
        }
    }
    return picture;
}

rig::sensor::ColorChannel Channel(uint8_t bit, Noise& noise) {
    rig::sensor::ColorChannel channel;
    channel.bit = bit;
    for (auto& entry : channel.entries) {
        const uint8_t cr = noise.Next(), cb = noise.Next();
        // Ranges of every width, an empty one (minimum above maximum) now and then.
        entry[rig::sensor::ENTRY_CR_MIN] = cr;
        entry[rig::sensor::ENTRY_CR_MAX] = static_cast<uint8_t>(cr + noise.Next() % 96);
        entry[rig::sensor::ENTRY_CB_MIN] = cb;
        entry[rig::sensor::ENTRY_CB_MAX] = static_cast<uint8_t>(cb + noise.Next() % 96);
    }
    return channel;
}

rig::sensor::ColorTable Table(const std::vector<uint8_t>& bits) {
    rig::sensor::ColorTable table;
    Noise noise;
    for (uint8_t bit : bits) table.Install(Channel(bit, noise));
    return table;
}

TEST(SynthesisRows, FramesAreThePlainSynthesisBytesForEveryPictureTableAndSize) {
    const rig::sensor::FrameSize sizes[] = {{16, 4}, {20, 8}, {28, 12}, {160, 120}, {2048, 4}};
    const Kind kinds[] = {Kind::NOISE, Kind::HALVES, Kind::EXTREMES, Kind::GRADIENT};
    // No channel; the object's three bits; all eight; a channel of bit 0;
    // bits 3 and 1, which share a bit, detected channel by channel.
    const std::vector<std::vector<uint8_t>> tables = {
        {}, {1, 2, 4}, {1, 2, 4, 8, 16, 32, 64, 128}, {0, 1}, {3, 1}};
    for (const rig::sensor::FrameSize& size : sizes) {
        for (Kind kind : kinds) {
            const pictures::RgbPicture picture = Picture(kind, size);
            for (const std::vector<uint8_t>& bits : tables) {
                SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) +
                             " picture " + std::to_string(static_cast<int>(kind)) + " table of " +
                             std::to_string(bits.size()) + " first bit " +
                             std::to_string(bits.empty() ? -1 : bits[0]));
                const rig::sensor::ColorTable table = Table(bits);
                const std::vector<uint8_t> plain =
                    testsupport::SynthesizeFramePlainly(picture, table, 41);
                std::vector<uint8_t> fast, reused;
                rig::sensor::SynthesizeFrame(picture, table, 41, &fast);
                EXPECT_TRUE(fast == plain);
                // A block of the right size holding another frame's bytes,
                // all 0xA5, is overwritten whole.
                reused.assign(plain.size(), 0xA5);
                rig::sensor::SynthesizeFrame(picture, table, 41, &reused);
                EXPECT_TRUE(reused == plain);
            }
        }
    }
}

}  // namespace
