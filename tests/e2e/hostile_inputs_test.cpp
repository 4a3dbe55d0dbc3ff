// Hostile inputs to the runner: pictures cut short or corrupt, a PNG that
// claims 100000 x 100000 pixels, empty files, a directory with nothing to
// read, missing files. Each stops the run before it starts: one plain line
// naming the file, a non-zero exit, and the medium directory not even made.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

namespace {

using testsupport::HostRun;
using testsupport::ReadFile;
using testsupport::ScratchDir;

std::string Fixture(const std::string& name) {
    return ReadFile(std::string(VEDROLUX_SOURCE_DIR) + "/tests/" + name);
}

uint32_t Crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string BigEndian(uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
            static_cast<char>(value >> 8), static_cast<char>(value)};
}

// The signature and a well-formed IHDR chunk of an 8-bit RGB picture of
// width x height, and nothing after it.
std::string PngHeader(uint32_t width, uint32_t height) {
    const std::string body =
        "IHDR" + BigEndian(width) + BigEndian(height) + std::string("\x08\x02\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + BigEndian(13) + body + BigEndian(Crc32(body));
}

std::string Flipped(std::string bytes, size_t at) {
    if (at < bytes.size()) bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
    return bytes;
}

// Where the hostile input comes from.
enum Kind { FILE_BYTES, DIRECTORY, MISSING };

struct HostileInput {
    const char* name;
    Kind kind;
    // File name of the input in the scratch directory.
    const char* file;
    // The bytes of a FILE_BYTES input.
    std::string (*bytes)();
};

std::string TruncatedPng() { return Fixture("pictures/fixtures/rgb-5x3.png").substr(0, 40); }
// A byte of the picture data flipped: its chunk's CRC no longer matches.
std::string CorruptPng() { return Flipped(Fixture("pictures/fixtures/rgb-5x3.png"), 45); }
std::string HugePng() { return PngHeader(100000, 100000); }
std::string TruncatedJpeg() {
    return Fixture("pictures/fixtures/quadrants-16x16.jpg").substr(0, 300);
}
// The start of image and then no JPEG marker at all.
std::string CorruptJpeg() { return std::string("\xFF\xD8", 2) + std::string(200, '\x17'); }
std::string TruncatedPpm() { return std::string("P6\n4 2\n255\n") + std::string(23, '\x40'); }
std::string CorruptPpm() { return "P6\n4 two\n255\n" + std::string(24, '\x40'); }
std::string Empty() { return ""; }

void PrintTo(const HostileInput& c, std::ostream* out) { *out << c.name; }

class HostileInputs : public ::testing::TestWithParam<HostileInput> {};

TEST_P(HostileInputs, OnePlainLineNamingTheFileAndTheMediumUntouched) {
    const HostileInput& c = GetParam();
    ScratchDir dir;
    const std::string path = dir.File(c.file);
    if (c.kind == FILE_BYTES) {
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        const std::string bytes = c.bytes();
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
        ASSERT_EQ(std::fclose(file), 0);
    } else if (c.kind == DIRECTORY) {
        ASSERT_EQ(mkdir(path.c_str(), 0777), 0);
    }
    HostRun run = testsupport::RunHost({"--input", path}, dir.Path());

    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.console, "");
    const std::string prefix = "vedrolux-host: " + path + ": ";
    EXPECT_EQ(run.log.compare(0, prefix.size(), prefix), 0) << run.log;
    EXPECT_EQ(testsupport::CountLines(run.log, ""), 1) << run.log;
    EXPECT_GT(run.log.size(), prefix.size() + 1) << "a reason after the name";
    EXPECT_FALSE(testsupport::FileExists(dir.File("MS")));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, HostileInputs,
    ::testing::Values(HostileInput{"TruncatedPng", FILE_BYTES, "cut.png", TruncatedPng},
                      HostileInput{"CorruptPng", FILE_BYTES, "flipped.png", CorruptPng},
                      HostileInput{"PngOf100000By100000", FILE_BYTES, "huge.png", HugePng},
                      HostileInput{"TruncatedJpeg", FILE_BYTES, "cut.jpg", TruncatedJpeg},
                      HostileInput{"CorruptJpeg", FILE_BYTES, "noise.jpeg", CorruptJpeg},
                      HostileInput{"TruncatedPpm", FILE_BYTES, "cut.ppm", TruncatedPpm},
                      HostileInput{"CorruptPpm", FILE_BYTES, "words.ppm", CorruptPpm},
                      HostileInput{"EmptyPng", FILE_BYTES, "empty.png", Empty},
                      HostileInput{"EmptyJpeg", FILE_BYTES, "empty.jpg", Empty},
                      HostileInput{"EmptyPpm", FILE_BYTES, "empty.ppm", Empty},
                      HostileInput{"EmptyFrameBlock", FILE_BYTES, "empty.fbk", Empty},
                      HostileInput{"DirectoryWithNothingToRead", DIRECTORY, "pictures", nullptr},
                      HostileInput{"DirectoryNamedLikeAPicture", DIRECTORY, "dir.png", nullptr},
                      HostileInput{"MissingPicture", MISSING, "missing.png", nullptr},
                      HostileInput{"MissingFrameBlock", MISSING, "missing.fbk", nullptr}),
    [](const ::testing::TestParamInfo<HostileInput>& info) {
        return std::string(info.param.name);
    });

// A bad file among good ones: still nothing is done, and the line names it.
TEST(HostileInputs, AMissingBlockAfterGoodOnesStopsTheRunBeforeTheFirstFrame) {
    ScratchDir dir;
    const std::string good = dir.File("good.fbk");
    FILE* file = std::fopen(good.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    const std::string block(320, '\0');
    std::fwrite(block.data(), 1, block.size(), file);
    std::fclose(file);
    HostRun run = testsupport::RunHost({"--input", good, good, dir.File("gone.fbk")}, dir.Path());
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.console, "");
    EXPECT_EQ(run.log, "vedrolux-host: " + dir.File("gone.fbk") + ": No such file or directory\n");
    EXPECT_FALSE(testsupport::FileExists(dir.File("MS")));
}

}  // namespace
