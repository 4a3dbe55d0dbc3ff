// Frame block files no tool should read: far larger than any block the
// camera makes (a sparse file of 200 GB takes no disk), or a picture by its
// first bytes under a block's name; raw dumps too large to decode. Every tool that reads blocks refuses
// them in one line, status 1, before it allocates for them or makes
// anything.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

namespace {

using testsupport::HostRun;
using testsupport::ScratchDir;

std::string Little32(uint32_t value) {
    return {static_cast<char>(value), static_cast<char>(value >> 8),
            static_cast<char>(value >> 16), static_cast<char>(value >> 24)};
}

// A 1 x 1 24-bit BMP: its 54-byte header states the file's 58 bytes.
std::string OnePixelBmp() {
    return "BM" + Little32(58) + Little32(0) + Little32(54) + Little32(40) + Little32(1) +
           Little32(1) + std::string("\x01\x00\x18\x00", 4) + Little32(0) + Little32(4) +
           Little32(2835) + Little32(2835) + Little32(0) + Little32(0) + std::string(4, '\x7f');
}

struct Oversize {
    const char* name;
    uint64_t bytes;
};

struct Misnamed {
    const char* name;
    std::string bytes;
    const char* kind;
};

struct Tool {
    const char* name;
    // The command line for one block file in the scratch directory; what it
    // would make is M.
    std::string (*arguments)(const ScratchDir& dir, const std::string& block);
    const char* prefix;
};

HostRun RunTool(const Tool& tool, const ScratchDir& dir, const std::string& block) {
    return testsupport::RunLine(testsupport::ToolPath(tool.name), tool.arguments(dir, block),
                                dir.Path());
}

const Tool TOOLS[] = {
    {"vedrolux-host",
     [](const ScratchDir&, const std::string& block) { return "--input " + block + " --medium M"; },
     "vedrolux-host: "},
    {"vedrolux-raw", [](const ScratchDir&, const std::string& block) { return block + " --out M"; },
     "vedrolux-raw: "},
    {"vedrolux-cdt",
     [](const ScratchDir& dir, const std::string& block) {
         testsupport::WriteFile(dir.File("mask.png"),
                                testsupport::ReadFile(std::string(VEDROLUX_SOURCE_DIR) +
                                                      "/tests/pictures/fixtures/rgb-5x3.png"));
         return "learn --table M --channel 0 --bit 1 " + block + " mask.png";
     },
     "vedrolux-cdt: "},
};

// The largest block the camera makes, by hand: LAYER_H of 2048 x 2048,
// the header and four records (320 bytes), LAYER_H 6 x 2048 x 2048, LAYER_M
// and LAYER_L 3 x 1024 x 1024 and 3 x 512 x 512, LAYER_C 1024 x 1024.
const uint64_t LARGEST_BLOCK = 320 + 6ull * 2048 * 2048 + 3ull * 1024 * 1024 + 3ull * 512 * 512 +
                               1024ull * 1024;

TEST(BoundedInputs, ABlockFileLargerThanTheCameraMakesIsRefusedBeforeAnything) {
    const Oversize cases[] = {{"one byte over", LARGEST_BLOCK + 1},
                              {"200 GB", 200ull * 1000 * 1000 * 1000}};
    for (const Tool& tool : TOOLS) {
        for (const Oversize& c : cases) {
            SCOPED_TRACE(std::string(tool.name) + ", " + c.name);
            ScratchDir dir;
            const std::string block = dir.File("huge.fbk");
            testsupport::WriteFile(block, std::string());
            ASSERT_EQ(truncate(block.c_str(), static_cast<off_t>(c.bytes)), 0);
            const HostRun run = RunTool(tool, dir, block);
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.log, tool.prefix + block +
                                   ": larger than the largest frame block the camera makes "
                                   "(30146880 bytes)\n");
            EXPECT_EQ(run.console, "");
            EXPECT_FALSE(testsupport::FileExists(dir.File("M")));
        }
    }
}

TEST(BoundedInputs, APictureNamedAsABlockIsRefusedAsWhatItIs) {
    const std::string png =
        testsupport::ReadFile(std::string(VEDROLUX_SOURCE_DIR) + "/tests/pictures/fixtures/rgb-5x3.png");
    const std::string jpeg = testsupport::ReadFile(std::string(VEDROLUX_SOURCE_DIR) +
                                                   "/tests/pictures/fixtures/quadrants-16x16.jpg");
    const Misnamed cases[] = {
        {"PNG", png, "a PNG picture"},
        {"JPEG", jpeg, "a JPEG picture"},
        {"BMP", OnePixelBmp(), "a BMP picture"},
        {"PPM", "P6\n1 1\n255\n\x01\x02\x03", "a PPM picture"},
        {"PGM", std::string("P5\n1 1\n255\n\x00", 12), "a PGM picture"},
    };
    for (const Tool& tool : TOOLS) {
        for (const Misnamed& c : cases) {
            SCOPED_TRACE(std::string(tool.name) + ", " + c.name);
            ScratchDir dir;
            const std::string block = dir.File("frame.fbk");
            testsupport::WriteFile(block, c.bytes);
            const HostRun run = RunTool(tool, dir, block);
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.log, tool.prefix + block + ": " + c.kind + ", not a frame block\n");
            EXPECT_EQ(run.console, "");
            EXPECT_FALSE(testsupport::FileExists(dir.File("M")));
        }
    }
}

// A picture is known by its first bytes as well as its name: one of
// another kind under a picture's name is refused as what it is.
TEST(BoundedInputs, APictureOfAnotherKindThanItsNameIsRefusedAsWhatItIs) {
    const std::string fixtures = std::string(VEDROLUX_SOURCE_DIR) + "/tests/pictures/fixtures/";
    const struct {
        const char* file;
        std::string bytes;
        const char* line;
    } cases[] = {
        {"photo.png", testsupport::ReadFile(fixtures + "quadrants-16x16.jpg"),
         "a JPEG picture, not a PNG picture"},
        {"photo.jpg", testsupport::ReadFile(fixtures + "rgb-5x3.png"),
         "a PNG picture, not a JPEG picture"},
        {"photo.ppm", OnePixelBmp(), "a BMP picture, not a PPM picture or a PGM picture"},
        {"photo.bmp", testsupport::ReadFile(fixtures + "rgb-5x3.ppm"),
         "a PPM picture, not a BMP picture"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ScratchDir dir;
        testsupport::WriteFile(dir.File(c.file), c.bytes);
        const HostRun run = testsupport::RunHost({"--input", dir.File(c.file)}, dir.Path());
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.log, "vedrolux-host: " + dir.File(c.file) + ": " + c.line + "\n");
        EXPECT_FALSE(testsupport::FileExists(dir.File("MS")));
    }
}

// A raw dump of LAYER_H is decoded in a block built around it: one larger
// than such a block can hold is refused before it is read, not taken whole.
TEST(BoundedInputs, ARawDumpLargerThanCanBeDecodedIsRefusedBeforeItIsRead) {
    const std::string png = std::string(VEDROLUX_SOURCE_DIR) + "/tests/pictures/fixtures/rgb-5x3.png";
    const struct {
        const char* tool;
        std::string arguments;
    } rows[] = {{"vedrolux-raw", "huge.raw --out M"},
                {"vedrolux-cdt", "learn --table M --channel 0 --bit 1 huge.raw " + png}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tool);
        ScratchDir dir;
        testsupport::WriteFile(dir.File("huge.raw"), std::string());
        ASSERT_EQ(truncate(dir.File("huge.raw").c_str(), static_cast<off_t>(200ull << 30)), 0);
        const HostRun run =
            testsupport::RunLine(testsupport::ToolPath(row.tool), row.arguments, dir.Path());
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.log, std::string(row.tool) +
                               ": huge.raw: larger than the largest raw dump that can be decoded "
                               "(2147483327 bytes)\n");
        EXPECT_FALSE(testsupport::FileExists(dir.File("M")));
    }
}

}  // namespace
