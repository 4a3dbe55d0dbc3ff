// The eight colour detection channel images, their names and their order.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "host/Medium.h"
#include "imagefile/BmpWriter.h"
#include "intake/OFbkImageVectorData.h"
#include "tests/imagefile/BmpBytes.h"
#include "tests/support/FbkBuilder.h"
#include "tests/support/ObjectOnHost.h"

namespace {

using testimage::Header;
using testsupport::FbkBuilder;
using testsupport::ReadFile;

const char* const BASE = "/MS/OPEN-R/MW/DATA/P/LAYER_C";

// LAYER_C of 3 x 2: an odd width, so each row ends in three zero bytes.
const uint8_t SAMPLES[2][3] = {{0x05, 0x80, 0x00}, {0xFF, 0x05, 0x80}};

// The bits each sample is white in, spelled out by hand.
bool WhiteIn(uint8_t sample, int bit) {
    static const std::set<int> five = {0, 2}, eighty = {7}, none = {},
                               all = {0, 1, 2, 3, 4, 5, 6, 7};
    const std::set<int>& bits = sample == 0x05   ? five
                                : sample == 0x80 ? eighty
                                : sample == 0x00 ? none
                                                 : all;
    return bits.count(bit) != 0;
}

class Channels : public ::testing::Test {
  protected:
    void SetUp() override {
        host::SetMediumDirectory(medium_.Path());
        std::string error;
        ASSERT_TRUE(host::PrepareMedium(&error)) << error;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) frame_.At(LAYER_C, 0, x, y) = SAMPLES[y][x];
        testimage::CaptureLog();
    }
    std::string Name(int bit) const { return std::string(BASE) + std::to_string(bit) + ".BMP"; }
    std::string HostFile(int bit) const { return host::MediumPath(Name(bit).c_str()); }
    // The whole file for one bit, from the table above.
    static std::string Expected(int bit) {
        testimage::Bytes b;
        b.data = Header(78, 3, 2, 24);
        for (int y = 1; y >= 0; --y) {
            for (int x = 0; x < 3; ++x) {
                int v = WhiteIn(SAMPLES[y][x], bit) ? 255 : 0;
                b.Raw({v, v, v});
            }
            b.Raw({0, 0, 0});
        }
        return b.data;
    }

    testsupport::ScratchDir medium_;
    FbkBuilder frame_{{{24, 4, 2}, {19, 2, 1}, {19, 1, 1}, {20, 3, 2}}};
};

TEST_F(Channels, EachBitBecomesOneWhiteOnBlackImage) {
    BmpWriter writer;
    ASSERT_TRUE(writer.SaveChannels(BASE, frame_.Block()));
    for (int bit = 0; bit < 8; ++bit) {
        SCOPED_TRACE("bit " + std::to_string(bit));
        // Identical headers and sizes in all eight, and each pixel as the table says.
        EXPECT_EQ(ReadFile(HostFile(bit)), Expected(bit));
    }
    EXPECT_FALSE(testsupport::FileExists(host::MediumPath((std::string(BASE) + "8.BMP").c_str())));
    EXPECT_EQ(testimage::TakeLog(), "");
}

TEST_F(Channels, ImagesAreMadeInBitOrderAndStopAtTheFirstUnopenable) {
    // Row k: the file of bit k is a directory. Only the lower bits may have
    // been written before it; the higher bits' old files must stay untouched.
    ASSERT_EQ(std::strlen(Name(3).c_str()), 33u);
    for (int blocked = 0; blocked < 8; ++blocked) {
        SCOPED_TRACE("blocked bit " + std::to_string(blocked));
        for (int bit = 0; bit < 8; ++bit) {
            std::remove(HostFile(bit).c_str());
            if (bit > blocked) {
                FILE* old = std::fopen(HostFile(bit).c_str(), "w");
                ASSERT_NE(old, nullptr);
                std::fputs("old", old);
                std::fclose(old);
            }
        }
        ASSERT_EQ(mkdir(HostFile(blocked).c_str(), 0777), 0);

        BmpWriter writer;
        EXPECT_FALSE(writer.SaveChannels(BASE, frame_.Block()));
        EXPECT_EQ(testimage::OnlyLine(testimage::TakeLog()), "can't open " + Name(blocked));
        for (int bit = 0; bit < blocked; ++bit) EXPECT_EQ(ReadFile(HostFile(bit)), Expected(bit));
        for (int bit = blocked + 1; bit < 8; ++bit) EXPECT_EQ(ReadFile(HostFile(bit)), "old");
        ASSERT_EQ(rmdir(HostFile(blocked).c_str()), 0);
    }
}

}  // namespace
