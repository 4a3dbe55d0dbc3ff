// Reading a file whole: the exact bytes whatever the size, one plain line
// for what is not a readable regular file, and a buffer used again for a
// file of the same size keeps its memory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "files/FileBytes.h"
#include "tests/support/ObjectOnHost.h"

namespace {

std::vector<uint8_t> Bytes(size_t size, unsigned seed) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes[i] = static_cast<uint8_t>(seed >> 16);
    }
    return bytes;
}

class FileBytesRead : public testsupport::HostTest {
  protected:
    testsupport::ScratchDir dir_;
};

TEST_F(FileBytesRead, EverySizeReadsBackExactly) {
    const size_t sizes[] = {0, 1, 4095, 4096, 65535, 65536, 65537, 138000, 1000003};
    // One buffer for all, larger ones before smaller: nothing of an earlier
    // file may be left in it.
    std::vector<uint8_t> buffer = Bytes(2000000, 99);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t size : sizes) {
            SCOPED_TRACE(size);
            const std::vector<uint8_t> bytes = Bytes(size, static_cast<unsigned>(size + pass));
            const std::string path = dir_.File("frame.fbk");
            testsupport::WriteFile(path, bytes);
            std::string error;
            ASSERT_TRUE(files::ReadFileBytes(path, &buffer, &error)) << error;
            EXPECT_EQ(error, "");
            EXPECT_TRUE(buffer == bytes);
        }
    }
}

// A regular file larger than its size said when it was looked at (the
// kernel's own files say 0): read to its end, as a file that grew would be.
TEST_F(FileBytesRead, AFileLargerThanItsStatedSizeIsReadToItsEnd) {
    const char* const path = "/proc/version";
    struct stat info;
    if (stat(path, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size != 0)
        GTEST_SKIP() << path << " is not a regular file of stated size 0 here";
    std::string expected;
    FILE* file = std::fopen(path, "rb");
    ASSERT_NE(file, nullptr);
    char chunk[1000];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) expected.append(chunk, got);
    std::fclose(file);
    ASSERT_GT(expected.size(), 0u);
    std::vector<uint8_t> buffer = Bytes(100, 7);
    std::string error;
    ASSERT_TRUE(files::ReadFileBytes(path, &buffer, &error)) << error;
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), expected);
}

TEST_F(FileBytesRead, ABufferReadAgainAtTheSameSizeKeepsItsMemory) {
    const std::string a = dir_.File("a.fbk"), b = dir_.File("b.fbk");
    testsupport::WriteFile(a, Bytes(138000, 1));
    testsupport::WriteFile(b, Bytes(138000, 2));
    std::vector<uint8_t> buffer;
    std::string error;
    ASSERT_TRUE(files::ReadFileBytes(a, &buffer, &error)) << error;
    const uint8_t* memory = buffer.data();
    const size_t room = buffer.capacity();
    ASSERT_TRUE(files::ReadFileBytes(b, &buffer, &error)) << error;
    EXPECT_EQ(buffer.data(), memory);
    EXPECT_EQ(buffer.capacity(), room);
    EXPECT_TRUE(buffer == Bytes(138000, 2));
}

TEST_F(FileBytesRead, WhatIsNoReadableRegularFileIsRefusedInOneLine) {
    const std::string directory = dir_.File("sub");
    ASSERT_EQ(mkdir(directory.c_str(), 0777), 0);
    const std::string pipe = dir_.File("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
    const std::string missing = dir_.File("missing.fbk");
    struct Case {
        std::string path;
        std::string error;
    };
    const Case cases[] = {
        {directory, directory + ": not a regular file"},
        // Refused without waiting for a writer.
        {pipe, pipe + ": not a regular file"},
        {missing, missing + ": " + std::strerror(ENOENT)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<uint8_t> buffer(5, 7);
        std::string error;
        EXPECT_FALSE(files::ReadFileBytes(c.path, &buffer, &error));
        EXPECT_EQ(error, c.error);
    }
}

// A file that stat calls regular can still fail to read: the kernel's
// view of this process's memory refuses a read at address 0. Its bytes cut
// short must not pass for the file.
TEST_F(FileBytesRead, AFailedReadIsAnErrorNotAShortFile) {
    struct stat info;
    ASSERT_EQ(stat("/proc/self/mem", &info), 0);
    ASSERT_TRUE(S_ISREG(info.st_mode));
    std::vector<uint8_t> buffer(5, 7);
    std::string error;
    EXPECT_FALSE(files::ReadFileBytes("/proc/self/mem", &buffer, &error));
    EXPECT_EQ(error, "/proc/self/mem: read error");
}

// With standard input closed the file's descriptor is 0, a descriptor like
// any other.
TEST_F(FileBytesRead, AFileOpenedOnDescriptorZeroIsRead) {
    const std::string path = dir_.File("frame.fbk");
    const std::vector<uint8_t> bytes = Bytes(1000, 3);
    testsupport::WriteFile(path, bytes);
    const int input = dup(0);
    ASSERT_GE(input, 0);
    close(0);
    std::vector<uint8_t> buffer;
    std::string error;
    const bool read = files::ReadFileBytes(path, &buffer, &error);
    ASSERT_EQ(dup2(input, 0), 0);
    close(input);
    EXPECT_TRUE(read) << error;
    EXPECT_TRUE(buffer == bytes);
}

}  // namespace
