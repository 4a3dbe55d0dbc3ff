// vedrolux-raw end to end: a dump the object wrote decodes into the very
// pictures the object wrote beside it; the size is told from the length
// only when one answer fits.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pictures/Picture.h"
#include "pictures/PngReader.h"
#include "tests/imagefile/BmpBytes.h"
#include "tests/support/FbkBuilder.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

namespace {

using testsupport::ReadFile;
using testsupport::ScratchDir;

std::string RawToolPath() {
    const std::string host = VEDROLUX_HOST_PATH;
    return host.substr(0, host.find_last_of('/') + 1) + "vedrolux-raw";
}

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

ToolRun RunRawTool(const std::string& arguments, const std::string& directory) {
    const std::string out = directory + "/.raw-stdout", err = directory + "/.raw-stderr";
    const std::string command = "cd '" + directory + "' && '" + RawToolPath() + "' " + arguments +
                                " </dev/null >'" + out + "' 2>'" + err + "'";
    const int raw = std::system(command.c_str());
    ToolRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(out), ReadFile(err)};
    std::remove(out.c_str());
    std::remove(err.c_str());
    return run;
}

host::RgbPicture ReadPngFile(const std::string& path) {
    host::PictureKeeper keeper;
    std::string error;
    EXPECT_TRUE(host::ReadPng(path, &keeper, &error)) << error;
    return keeper.Picture();
}

void WriteZeros(const std::string& path, size_t bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    const std::vector<char> zeros(bytes, 0);
    std::fwrite(zeros.data(), 1, zeros.size(), file);
    std::fclose(file);
}

TEST(RawTool, TheObjectsDumpDecodesIntoTheObjectsOwnPictures) {
    ScratchDir dir;
    // 20 x 12: no 4:3 size, so the size is given. Distinct values in every
    // band, details far from 128 so that the rebuilt pixels clip both ways.
    testsupport::FbkBuilder frame = testsupport::FbkBuilder::Standard(20, 12, 9);
    frame.Fill(0,
               [](int sub, int x, int y) { return (sub * 41 + x * 11 + y * 23 + x * y) & 0xFF; });
    const uint8_t tag[8] = {5, 6, 7, 8, 1, 2, 3, 4};
    frame.SetTag(0xbeef, tag);
    frame.WriteFile(dir.File("frame.fbk"));
    testsupport::HostRun host =
        testsupport::RunHost({"--input", dir.File("frame.fbk")}, dir.Path());
    ASSERT_EQ(host.status, 0) << host.log;
    const std::string data = dir.Path() + "/MS/OPEN-R/MW/DATA/P/";

    ToolRun run = RunRawTool("'" + data + "LAYER_H.RAW' --size 20x12 --out pictures", dir.Path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("FieldCounter beef ColorFreq 1 2 3 4 5 6 7 8 \n"), std::string::npos)
        << run.out;

    const host::RgbPicture colour = ReadPngFile(dir.File("pictures/colour.png"));
    const testimage::Decoded bmp(ReadFile(data + "LAYER_H.BMP"));
    ASSERT_EQ(colour.width, 20);
    ASSERT_EQ(colour.height, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x)
            for (int k = 0; k < 3; ++k)
                ASSERT_EQ(colour.Pixel(x, y)[k], bmp.At(x, y, 2 - k)) << x << "," << y << "/" << k;

    const host::RgbPicture rebuilt = ReadPngFile(dir.File("pictures/rebuilt.png"));
    const testimage::Decoded grey(ReadFile(data + "LAYER_HR.BMP"));
    ASSERT_EQ(rebuilt.width, 40);
    ASSERT_EQ(rebuilt.height, 24);
    int clipped = 0;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 40; ++x) {
            ASSERT_EQ(rebuilt.Pixel(x, y)[0], grey.At(x, y, 0)) << x << "," << y;
            clipped += grey.At(x, y, 0) == 0 || grey.At(x, y, 0) == 255;
        }
    }
    EXPECT_GT(clipped, 0);

    // Each band is its sub-row of every row of the dump.
    const std::string dump = ReadFile(data + "LAYER_H.RAW");
    const char* const bands[6] = {"y", "cr", "cb", "v", "h", "d"};
    for (int band = 0; band < 6; ++band) {
        const host::RgbPicture picture =
            ReadPngFile(dir.File("pictures/" + std::string(bands[band]) + ".png"));
        ASSERT_EQ(picture.width, 20);
        ASSERT_EQ(picture.height, 12);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 20; ++x)
                ASSERT_EQ(picture.Pixel(x, y)[0],
                          static_cast<uint8_t>(dump[static_cast<size_t>(y) * 120 + band * 20 + x]))
                    << bands[band] << " " << x << "," << y;
    }
}

TEST(RawTool, TheSizeIsToldFromTheLengthOnlyWhenOneFits) {
    ScratchDir dir;
    struct Row {
        const char* name;
        size_t bytes;
        const char* args;
        int status;
        const char* says;
    };
    const Row rows[] = {
        // 6 x 160 x 120: of the sizes that fit, one is 4:3.
        {"one 4:3 size", 115200, "", 0, "LAYER_H 160 x 120 (told by its 115200 bytes)"},
        // 6 x 16 x 4: no other size the camera can make has 64 samples.
        {"one size", 384, "", 0, "LAYER_H 16 x 4 (told by its 384 bytes)"},
        // 6 x 208 x 160, the robot's own size: eighteen fit, none 4:3.
        {"several sizes", 199680, "", 1, "fit 18 sizes, none of them 4:3 ("},
        {"several sizes, one given", 199680, "--size 208x160", 0, "LAYER_H 208 x 160 (as given)"},
        {"no size", 6 * 15 * 4, "", 1, "360 bytes fit no LAYER_H size"},
        {"a size that does not fit", 115200, "--size 160x100", 1,
         "115200 bytes are not a dump of 160x100"},
        {"an odd length", 115201, "", 1, "115201 bytes fit no LAYER_H size"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WriteZeros(dir.File("dump.raw"), row.bytes);
        ToolRun run = RunRawTool(std::string("dump.raw --out out ") + row.args, dir.Path());
        EXPECT_EQ(run.status, row.status);
        if (row.status == 0) {
            EXPECT_NE(run.out.find(row.says), std::string::npos) << run.out;
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_EQ(testsupport::CountLines(run.err, ""), 1) << run.err;
            EXPECT_EQ(run.err.rfind("vedrolux-raw: dump.raw: ", 0), 0u) << run.err;
            EXPECT_NE(run.err.find(row.says), std::string::npos) << run.err;
        }
    }
    // Several sizes are listed, the robot's among them, and --size is asked for.
    WriteZeros(dir.File("dump.raw"), 199680);
    ToolRun several = RunRawTool("dump.raw --out out", dir.Path());
    EXPECT_NE(several.err.find(", 208x160, "), std::string::npos) << several.err;
    EXPECT_NE(several.err.find("--size WxH"), std::string::npos) << several.err;
}

}  // namespace
