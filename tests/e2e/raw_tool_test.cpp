// vedrolux-raw end to end: a dump the object wrote decodes into the very
// pictures the object wrote beside it; the size is told from the length
// only when one answer fits.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "pictures/Picture.h"
#include "pictures/PngReader.h"
#include "tests/imagefile/BmpBytes.h"
#include "tests/support/Emulator.h"
#include "tests/support/FbkBuilder.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

namespace {

using testsupport::ReadFile;
using testsupport::ScratchDir;

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

ToolRun RunRawTool(const std::vector<std::string>& args, const std::string& directory,
                   const std::function<void()>& inChild = nullptr) {
    std::vector<std::string> words{testsupport::ToolPath("vedrolux-raw")};
    words.insert(words.end(), args.begin(), args.end());
    const testsupport::HostRun run = testsupport::Run(words, directory, inChild);
    return ToolRun{run.status, run.console, run.log};
}

ToolRun RunRawTool(const std::string& line, const std::string& directory) {
    return RunRawTool(testsupport::Words(line), directory);
}

pictures::RgbPicture ReadPngFile(const std::string& path) {
    pictures::PictureKeeper keeper;
    std::string error;
    EXPECT_TRUE(pictures::ReadPng(path, &keeper, &error)) << error;
    return keeper.Picture();
}

void WriteZeros(const std::string& path, size_t bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    const std::vector<char> zeros(bytes, 0);
    std::fwrite(zeros.data(), 1, zeros.size(), file);
    std::fclose(file);
}

// The band `band` (0 Y ... 5 D) of a dump of width x height, as its picture
// shows it: Y, Cr and Cb as they are; V, H and D spread from the band's own
// lowest and highest sample over 0 to 255, rounded, unless they span it
// already or are one value. `range` gets what the tool should say of it.
std::vector<uint8_t> ShownBand(const std::string& dump, int band, int width, int height,
                               std::string* range) {
    std::vector<uint8_t> samples;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            samples.push_back(
                static_cast<uint8_t>(dump[(static_cast<size_t>(y) * 6 + band) * width + x]));
    range->clear();
    if (band < 3) return samples;
    int low = 255, high = 0;
    for (uint8_t v : samples) {
        low = std::min<int>(low, v);
        high = std::max<int>(high, v);
    }
    if (low == high) {
        *range = ", every sample " + std::to_string(low) + ", shown as it is";
        return samples;
    }
    if (low == 0 && high == 255) {
        *range = ", 0 to 255, shown as it is";
        return samples;
    }
    *range = ", contrast stretched: " + std::to_string(low) + " to " + std::to_string(high) +
             " shown as 0 to 255";
    for (uint8_t& v : samples)
        v = static_cast<uint8_t>(std::lround(255.0 * (v - low) / (high - low)));
    return samples;
}

// The band pictures of a decoded dump or block in `folder` are the dump's
// bands, the detail bands stretched, and the tool's output says how.
void ExpectBands(const std::string& folder, const std::string& dump, int width, int height,
                 const std::string& out) {
    const char* const bands[6] = {"y", "cr", "cb", "v", "h", "d"};
    for (int band = 0; band < 6; ++band) {
        SCOPED_TRACE(bands[band]);
        std::string range;
        const std::vector<uint8_t> shown = ShownBand(dump, band, width, height, &range);
        const pictures::RgbPicture picture = ReadPngFile(folder + "/" + bands[band] + ".png");
        ASSERT_EQ(picture.width, width);
        ASSERT_EQ(picture.height, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(picture.Pixel(x, y)[0], shown[static_cast<size_t>(y) * width + x])
                    << x << "," << y;
        EXPECT_NE(out.find("/" + std::string(bands[band]) + ".png (" + std::to_string(width) +
                           " x " + std::to_string(height) + range + ")\n"),
                  std::string::npos)
            << out;
    }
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

    ToolRun run =
        RunRawTool({data + "LAYER_H.RAW", "--size", "20x12", "--out", "pictures"}, dir.Path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("FieldCounter beef ColorFreq 1 2 3 4 5 6 7 8 \n"), std::string::npos)
        << run.out;

    const pictures::RgbPicture colour = ReadPngFile(dir.File("pictures/colour.png"));
    const testimage::Decoded bmp(ReadFile(data + "LAYER_H.BMP"));
    ASSERT_EQ(colour.width, 20);
    ASSERT_EQ(colour.height, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x)
            for (int k = 0; k < 3; ++k)
                ASSERT_EQ(colour.Pixel(x, y)[k], bmp.At(x, y, 2 - k)) << x << "," << y << "/" << k;

    const pictures::RgbPicture rebuilt = ReadPngFile(dir.File("pictures/rebuilt.png"));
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

    // Each band is its sub-row of every row of the dump, the detail bands
    // stretched.
    ExpectBands(dir.File("pictures"), ReadFile(data + "LAYER_H.RAW"), 20, 12, run.out);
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
        {"one 4:3 size", 115200, "", 0,
         "dump.raw: LAYER_H 160 x 120 (told by its 115200 bytes: the one 4:3 size of the 25 that "
         "fit)\n"},
        // 6 x 16 x 4: no other size the camera can make has 64 samples.
        {"one size", 384, "", 0,
         "dump.raw: LAYER_H 16 x 4 (told by its 384 bytes: the only size that fits)\n"},
        // 6 x 208 x 160, the robot's own size: eighteen fit, none 4:3.
        {"several sizes", 199680, "", 1, "fit 18 sizes, none of them 4:3 ("},
        {"several sizes, one given", 199680, "--size 208x160", 0,
         "dump.raw: LAYER_H 208 x 160 (as given)\n"},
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

// Every picture of a recorded frame is the object's own file of that frame:
// the run's step 0 wrote LAYER_H and LAYER_HR, step 1 LAYER_M, step 2
// LAYER_L, step 3 the channels and LAYER_M2; the fifth frame's tag line is
// the one the object printed.
TEST(RawTool, ARecordedFrameDecodesIntoTheFilesTheObjectWroteOfIt) {
    ScratchDir dir;
    // 52 x 36: odd in samples per BMP row, not 4:3, small enough to compare
    // every pixel.
    testsupport::HostRun host =
        testsupport::RunHost({"--size", "52x36", "--frames", "5", "--record", "rec"}, dir.Path());
    ASSERT_EQ(host.status, 0) << host.log;
    const std::string data = dir.Path() + "/MS/OPEN-R/MW/DATA/P/";
    const struct {
        int frame;
        const char* png;
        const char* bmp;  // the object's file of the same frame
        int width, height;
    } rows[] = {
        {1, "LAYER_H.png", "LAYER_H.BMP", 52, 36},   {1, "LAYER_HR.png", "LAYER_HR.BMP", 104, 72},
        {2, "LAYER_M.png", "LAYER_M.BMP", 26, 18},   {3, "LAYER_L.png", "LAYER_L.BMP", 13, 9},
        {4, "LAYER_M.png", "LAYER_M2.BMP", 26, 18},  {4, "LAYER_C0.png", "LAYER_C0.BMP", 26, 18},
        {4, "LAYER_C1.png", "LAYER_C1.BMP", 26, 18}, {4, "LAYER_C2.png", "LAYER_C2.BMP", 26, 18},
        {4, "LAYER_C3.png", "LAYER_C3.BMP", 26, 18}, {4, "LAYER_C4.png", "LAYER_C4.BMP", 26, 18},
        {4, "LAYER_C5.png", "LAYER_C5.BMP", 26, 18}, {4, "LAYER_C6.png", "LAYER_C6.BMP", 26, 18},
        {4, "LAYER_C7.png", "LAYER_C7.BMP", 26, 18},
    };
    for (int frame = 1; frame <= 5; ++frame) {
        const std::string out = "frame" + std::to_string(frame);
        ToolRun run =
            RunRawTool("rec/frame-00000" + std::to_string(frame) + ".fbk --out " + out, dir.Path());
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(
            run.out.rfind("rec/frame-00000" + std::to_string(frame) + ".fbk: a frame block of ", 0),
            0u)
            << run.out;
    }
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.frame) + " " + row.png);
        const pictures::RgbPicture png =
            ReadPngFile(dir.File("frame" + std::to_string(row.frame) + "/" + row.png));
        const testimage::Decoded bmp(ReadFile(data + row.bmp));
        ASSERT_EQ(png.width, row.width);
        ASSERT_EQ(png.height, row.height);
        ASSERT_EQ(bmp.width, row.width);
        ASSERT_EQ(bmp.height, row.height);
        for (int y = 0; y < row.height; ++y)
            for (int x = 0; x < row.width; ++x)
                for (int k = 0; k < 3; ++k)
                    ASSERT_EQ(png.Pixel(x, y)[k], bmp.At(x, y, 2 - k)) << x << "," << y << "/" << k;
    }
    // The bands are the dump's sub-rows, as the object dumped them, the
    // detail bands stretched.
    ToolRun first = RunRawTool("rec/frame-000001.fbk --out frame1", dir.Path());
    ExpectBands(dir.File("frame1"), ReadFile(data + "LAYER_H.RAW"), 52, 36, first.out);
    // The tag line of the fifth frame delivered (the first tag line), as the
    // object printed it.
    const size_t tag = host.console.find("FrameNumber ");
    ASSERT_NE(tag, std::string::npos) << host.console;
    const std::string line = host.console.substr(tag, host.console.find('\n', tag) + 1 - tag);
    ToolRun fifth = RunRawTool("rec/frame-000005.fbk --out again", dir.Path());
    EXPECT_NE(fifth.out.find("\n" + line), std::string::npos) << fifth.out << line;
}

// A layer that cannot be shown is named on a line of its own, the others
// are still written, and the status says that not all was shown.
TEST(RawTool, AFrameBlockWithABadLayerGivesTheRestAndSaysWhich) {
    ScratchDir dir;
    const struct {
        const char* name;
        int layer, offset;
        int32_t value;
        std::string says;
        std::vector<std::string> missing;
    } rows[] = {
        {"LAYER_M outside",
         1,
         12,
         -4,
         "LAYER_M: does not lie within the block's ",
         {"LAYER_M.png"}},
        {"LAYER_H of three bands", 0, 0, 19, "", {"v.png", "h.png", "d.png", "LAYER_HR.png"}},
        {"LAYER_L of no known format",
         2,
         0,
         21,
         "LAYER_L: no Y, Cr and Cb bands (format 21)",
         {"LAYER_L.png"}},
        {"LAYER_C of no known format",
         3,
         0,
         21,
         "LAYER_C: no colour detection band (format 21)",
         {"LAYER_C0.png", "LAYER_C7.png"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::FbkBuilder frame = testsupport::FbkBuilder::Standard(16, 8, 3);
        frame.SetRecordWord(row.layer, row.offset, row.value);
        frame.WriteFile(dir.File("frame.fbk"));
        const std::string out = dir.File(std::string("out-") + std::to_string(row.layer));
        ToolRun run = RunRawTool({"frame.fbk", "--out", out}, dir.Path());
        if (row.says.empty()) {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_EQ(run.status, 1) << run.err;
            EXPECT_EQ(run.err.substr(0, run.err.find(row.says)), "vedrolux-raw: frame.fbk: ")
                << run.err;
            EXPECT_EQ(testsupport::CountLines(run.err, ""), 1) << run.err;
        }
        for (const std::string& name : row.missing)
            EXPECT_FALSE(testsupport::FileExists(out + "/" + name)) << name;
        for (const char* name : {"LAYER_H.png", "y.png", "cr.png", "cb.png"}) {
            EXPECT_TRUE(testsupport::FileExists(out + "/" + name)) << name;
        }
    }
}

// --size with frame blocks alone does nothing: said as the runner says
// it, and the pictures written.
TEST(RawTool, SaysASizeForFrameBlocksAloneIsIgnored) {
    ScratchDir dir;
    testsupport::FbkBuilder::Standard(16, 8, 3).WriteFile(dir.File("frame.fbk"));
    WriteZeros(dir.File("dump.raw"), 115200);
    const struct {
        const char* args;
        const char* err;
    } rows[] = {
        {"frame.fbk --size 16x8 --out out",
         "vedrolux-raw: --size is ignored: frame block files carry their own size\n"},
        {"frame.fbk dump.raw --size 160x120 --out out", ""},
        {"frame.fbk --out out", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.args);
        std::system(("rm -rf '" + dir.File("out") + "'").c_str());
        ToolRun run = RunRawTool(row.args, dir.Path());
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, row.err);
        EXPECT_NE(run.out.find("LAYER_H.png (16 x 8)"), std::string::npos) << run.out;
    }
}

TEST(RawTool, RefusesASizeGivenTwiceAndAnOutWithoutItsDirectory) {
    ScratchDir dir;
    WriteZeros(dir.File("dump.raw"), 115200);
    const struct {
        const char* args;
        const char* says;
    } rows[] = {
        {"dump.raw --size 160x120 --size 120x160 --out out",
         "vedrolux-raw: --size is given twice\n"},
        {"dump.raw --out", "vedrolux-raw: --out needs a directory\n"},
        {"dump.raw --out --size 160x120", "vedrolux-raw: --out needs a directory\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.args);
        ToolRun run = RunRawTool(row.args, dir.Path());
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, row.says);
        EXPECT_FALSE(testsupport::FileExists(dir.File("out")));
    }
}

// Several files and directories: each file's pictures in a folder of its
// own, named after it, the same pictures as the file alone gives.
TEST(RawTool, SeveralFilesAndDirectoriesGiveAFolderAFrame) {
    ScratchDir dir;
    ASSERT_EQ(std::system(("mkdir '" + dir.File("rec") + "' '" + dir.File("other") + "'").c_str()),
              0);
    for (int i = 1; i <= 3; ++i)
        testsupport::FbkBuilder::Standard(16, 8, i).WriteFile(
            dir.File("rec/frame-00000" + std::to_string(i) + ".fbk"));
    WriteZeros(dir.File("rec/notes.txt"), 10);  // neither kind: passed over
    WriteZeros(dir.File("dump.raw"), 384);
    ToolRun run = RunRawTool("rec dump.raw --out out", dir.Path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(testsupport::ListFiles(dir.File("out")), std::vector<std::string>{});
    for (const char* folder : {"frame-000001", "frame-000002", "frame-000003"}) {
        SCOPED_TRACE(folder);
        EXPECT_NE(run.out.find("rec/" + std::string(folder) + ".fbk: a frame block of "),
                  std::string::npos)
            << run.out;
        ToolRun alone =
            RunRawTool("rec/" + std::string(folder) + ".fbk --out " + folder, dir.Path());
        ASSERT_EQ(alone.status, 0) << alone.err;
        const std::vector<std::string> names = testsupport::ListFiles(dir.File(folder));
        EXPECT_EQ(names.size(), 18u);
        EXPECT_EQ(testsupport::ListFiles(dir.File("out/" + std::string(folder))), names);
        for (const std::string& name : names)
            EXPECT_EQ(ReadFile(dir.File("out/" + std::string(folder) + "/" + name)),
                      ReadFile(dir.File(std::string(folder) + "/" + name)))
                << name;
    }
    EXPECT_EQ(testsupport::ListFiles(dir.File("out/dump")).size(), 8u);
    EXPECT_NE(run.out.find("wrote out/dump/colour.png (16 x 4)\n"), std::string::npos) << run.out;

    // Two files that would share a folder, and a directory with nothing to
    // decode, are refused before anything is written.
    testsupport::FbkBuilder::Standard(16, 8, 9).WriteFile(dir.File("other/frame-000001.fbk"));
    const struct {
        const char* args;
        const char* says;
    } refused[] = {
        {"rec/frame-000001.fbk other/frame-000001.fbk --out again",
         "vedrolux-raw: rec/frame-000001.fbk and other/frame-000001.fbk would both be written to "
         "again/frame-000001: decode them one at a time, each with its own --out\n"},
        {"rec out --out again",
         "vedrolux-raw: out: no frame block (.fbk) or raw dump (.raw) in it\n"},
    };
    for (const auto& row : refused) {
        SCOPED_TRACE(row.args);
        ToolRun again = RunRawTool(row.args, dir.Path());
        EXPECT_EQ(again.status, 1);
        EXPECT_EQ(again.err, row.says);
        EXPECT_EQ(again.out, "");
        EXPECT_FALSE(testsupport::FileExists(dir.File("again")));
    }
}

// A file of another kind is named as what it is, whatever its name, and
// nothing is written.
TEST(RawTool, NamesTheKindOfAFileThatIsNeitherABlockNorADump) {
    ScratchDir dir;
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(376, '\0');
    std::string bmp = "BM" + std::string(382, '\0');
    bmp[2] = static_cast<char>(384 & 0xFF);
    bmp[3] = static_cast<char>(384 >> 8);
    const struct {
        const char* name;
        std::string bytes;
        const char* says;
    } rows[] = {
        {"picture.fbk", png, "picture.fbk: a PNG picture, not a frame block"},
        {"picture.raw", png, "picture.raw: a PNG picture, not a frame block or a raw dump"},
        {"LAYER_H.RAW", "\xff\xd8\xff\xe0" + std::string(380, '\0'),
         "LAYER_H.RAW: a JPEG picture, not a frame block or a raw dump"},
        {"frame.fbk", bmp, "frame.fbk: a BMP picture, not a frame block"},
        {"frame.dump", "P6\n16 4\n255\n" + std::string(372, '\0'),
         "frame.dump: a PPM picture, not a frame block or a raw dump"},
        {"gif.fbk", "GIF89a" + std::string(378, '\0'), "gif.fbk: a GIF picture, not a frame block"},
        {"empty.fbk", "", "empty.fbk: an empty file, not a frame block"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FILE* file = std::fopen(dir.File(row.name).c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(row.bytes.data(), 1, row.bytes.size(), file);
        std::fclose(file);
        ToolRun run = RunRawTool(std::string(row.name) + " --out out", dir.Path());
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "vedrolux-raw: " + std::string(row.says) + "\n");
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(testsupport::FileExists(dir.File("out")));
    }
    // A "BM" whose header does not give the file's length is no BMP: 384
    // bytes are a dump of 16 x 4.
    std::string notBmp = "BM" + std::string(382, '\x40');
    FILE* file = std::fopen(dir.File("bm.raw").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(notBmp.data(), 1, notBmp.size(), file);
    std::fclose(file);
    EXPECT_EQ(RunRawTool("bm.raw --out out", dir.Path()).status, 0);
}

// A block that gives no picture at all, or pictures that cannot be
// written, leave no folder behind.
TEST(RawTool, LeavesNoEmptyFolder) {
    ScratchDir dir;
    // Every layer record points outside the block.
    testsupport::FbkBuilder frame = testsupport::FbkBuilder::Standard(16, 8, 3);
    for (int layer = 0; layer < 4; ++layer) frame.SetRecordWord(layer, 12, -4);
    frame.WriteFile(dir.File("nothing.fbk"));
    testsupport::FbkBuilder::Standard(16, 8, 4).WriteFile(dir.File("good.fbk"));
    ToolRun run = RunRawTool("nothing.fbk --out out", dir.Path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(testsupport::CountLines(run.err, "vedrolux-raw: nothing.fbk: "), 4) << run.err;
    EXPECT_FALSE(testsupport::FileExists(dir.File("out")));
    // With another block beside it, only the other's folder.
    run = RunRawTool("nothing.fbk good.fbk --out out", dir.Path());
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(testsupport::FileExists(dir.File("out/nothing")));
    EXPECT_TRUE(testsupport::FileExists(dir.File("out/good/LAYER_H.png")));
    // Pictures that cannot be written (no file may grow past 0 bytes): the
    // folders made for them go again. The tool's outputs are pipes, which
    // the limit does not hold.
    for (const char* args : {"good.fbk --out full", "good.fbk nothing.fbk --out full"}) {
        SCOPED_TRACE(args);
        run = RunRawTool(testsupport::Words(args), dir.Path(), [] {
            const rlimit none = {0, 0};
            setrlimit(RLIMIT_FSIZE, &none);
            signal(SIGXFSZ, SIG_IGN);
        });
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find(": File too large\n"), std::string::npos) << run.err;
        EXPECT_FALSE(testsupport::FileExists(dir.File("full"))) << run.err;
    }
}

}  // namespace
