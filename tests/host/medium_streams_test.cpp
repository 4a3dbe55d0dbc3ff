// Streams on the medium are the object's: the caller locks them, each has a
// buffer of its own that goes with its close, and the bytes reach the file
// unchanged. Streams elsewhere are glibc's as they are.
#include <gtest/gtest.h>
#include <stdio_ext.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/Medium.h"
#include "tests/support/ObjectOnHost.h"

namespace {

const char* const ON_MEDIUM_A = "/MS/OPEN-R/MW/DATA/P/A.BIN";
const char* const ON_MEDIUM_B = "/MS/OPEN-R/MW/DATA/P/B.BIN";

class MediumStreams : public testsupport::HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        host::SetMediumDirectory(medium_.Path());
        std::string error;
        ASSERT_TRUE(host::PrepareMedium(&error)) << error;
    }
    std::string HostPath(const char* onMedium) const {
        return medium_.Path() + "/" + (onMedium + 4);
    }
    testsupport::ScratchDir medium_;
    testsupport::ScratchDir elsewhere_;
};

// Bytes that differ from one stream to the other and along the file.
std::string Pattern(size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    unsigned state = seed;
    for (size_t i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        bytes[i] = static_cast<char>(state >> 16);
    }
    return bytes;
}

struct StreamCase {
    const char* name;
    bool onMedium;
    const char* mode;
};

TEST_F(MediumStreams, OnlyStreamsOnTheMediumAreTheCallersToLockAndHaveTheLargeBuffer) {
    const StreamCase cases[] = {
        {"medium, written", true, "w"},
        {"medium, read", true, "r"},
        {"elsewhere, written", false, "w"},
        {"elsewhere, read", false, "r"},
    };
    for (const StreamCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.onMedium ? std::string(ON_MEDIUM_A) : elsewhere_.File("x");
        const std::string hostPath = c.onMedium ? HostPath(ON_MEDIUM_A) : path;
        std::fclose(std::fopen(hostPath.c_str(), "w"));
        FILE* stream = std::fopen(path.c_str(), c.mode);
        ASSERT_NE(stream, nullptr);
        // glibc sets its own buffer up at the first transfer.
        if (c.mode[0] == 'w') {
            std::fputc('x', stream);
        } else {
            std::fgetc(stream);
        }
        EXPECT_EQ(__fsetlocking(stream, FSETLOCKING_QUERY) == FSETLOCKING_BYCALLER, c.onMedium);
        EXPECT_EQ(__fbufsize(stream) == host::MEDIUM_STREAM_BUFFER_SIZE, c.onMedium)
            << __fbufsize(stream);
        EXPECT_EQ(host::MediumStreamsOpen(), c.onMedium ? 1u : 0u);
        EXPECT_EQ(std::fclose(stream), 0);
        EXPECT_EQ(host::MediumStreamsOpen(), 0u);
    }
}

TEST_F(MediumStreams, TwoOpenAtOnceKeepTheirBytesApart) {
    // More than a buffer's worth each, written in turns of three bytes as
    // the writers write pixels.
    const size_t size = 3 * host::MEDIUM_STREAM_BUFFER_SIZE + 7;
    const std::string a = Pattern(size, 1), b = Pattern(size, 2);
    FILE* first = std::fopen(ON_MEDIUM_A, "w");
    FILE* second = std::fopen(ON_MEDIUM_B, "w");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(host::MediumStreamsOpen(), 2u);
    for (size_t i = 0; i < size; i += 3) {
        const size_t n = size - i < 3 ? size - i : 3;
        ASSERT_EQ(std::fwrite(a.data() + i, 1, n, first), n);
        ASSERT_EQ(std::fwrite(b.data() + i, 1, n, second), n);
    }
    EXPECT_EQ(std::fclose(first), 0);
    EXPECT_EQ(host::MediumStreamsOpen(), 1u);
    EXPECT_EQ(std::fclose(second), 0);
    EXPECT_EQ(host::MediumStreamsOpen(), 0u);
    EXPECT_TRUE(testsupport::ReadFile(HostPath(ON_MEDIUM_A)) == a);
    EXPECT_TRUE(testsupport::ReadFile(HostPath(ON_MEDIUM_B)) == b);
}

TEST_F(MediumStreams, AFileReadBackThroughTheMediumIsTheFileWritten) {
    const std::string bytes = Pattern(2 * host::MEDIUM_STREAM_BUFFER_SIZE + 1, 3);
    FILE* out = std::fopen(ON_MEDIUM_A, "w");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), out), bytes.size());
    EXPECT_EQ(std::fclose(out), 0);
    FILE* in = std::fopen(ON_MEDIUM_A, "r");
    ASSERT_NE(in, nullptr);
    std::string back(bytes.size() + 1, '\0');
    EXPECT_EQ(std::fread(&back[0], 1, back.size(), in), bytes.size());
    back.resize(bytes.size());
    EXPECT_EQ(std::fclose(in), 0);
    EXPECT_TRUE(back == bytes);
}

// Writes of every kind in turn, each size crossing the buffer's end at
// some point: the file holds the bytes in order, whatever path each took.
TEST_F(MediumStreams, WritesOfEverySizeAndSingleBytesLandInOrder) {
    const size_t sizes[] = {3, 1, 0, 2, 4096, 5, host::MEDIUM_STREAM_BUFFER_SIZE - 1,
                            host::MEDIUM_STREAM_BUFFER_SIZE + 1, 3, 100000};
    const char* const places[] = {ON_MEDIUM_A, nullptr};
    for (const char* place : places) {
        SCOPED_TRACE(place ? "on the medium" : "elsewhere");
        const std::string path = place ? std::string(place) : elsewhere_.File("y");
        const std::string hostPath = place ? HostPath(place) : path;
        std::string expected;
        FILE* stream = std::fopen(path.c_str(), "w");
        ASSERT_NE(stream, nullptr);
        unsigned seed = 10;
        for (int round = 0; round < 3; ++round) {
            for (size_t size : sizes) {
                const std::string piece = Pattern(size, ++seed);
                ASSERT_EQ(std::fwrite(piece.data(), 1, piece.size(), stream), piece.size());
                expected += piece;
                std::fputc('|', stream);
                expected += '|';
            }
            // Items of three bytes, as a count of items rather than of bytes.
            const std::string items = Pattern(3 * 7, ++seed);
            ASSERT_EQ(std::fwrite(items.data(), 3, 7, stream), 7u);
            expected += items;
        }
        EXPECT_EQ(std::fclose(stream), 0);
        const std::string got = testsupport::ReadFile(hostPath);
        EXPECT_EQ(got.size(), expected.size());
        EXPECT_TRUE(got == expected);
    }
}

TEST_F(MediumStreams, AStreamThatFailsToOpenLeavesNoBuffer) {
    EXPECT_EQ(std::fopen("/MS/OPEN-R/MW/DATA/NO/SUCH/FILE", "r"), nullptr);
    EXPECT_EQ(host::MediumStreamsOpen(), 0u);
}

}  // namespace
