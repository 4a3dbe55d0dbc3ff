// The host's regular files: opened only when they are regular files, and
// written whole or not left at all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "files/RegularFile.h"
#include "tests/support/ObjectOnHost.h"

namespace {

TEST(RegularFiles, OnlyARegularFileIsOpenedForReading) {
    testsupport::ScratchDir scratch;
    std::ofstream(scratch.File("file")) << "bytes";
    ASSERT_EQ(mkdir(scratch.File("dir").c_str(), 0777), 0);
    ASSERT_EQ(symlink(scratch.File("file").c_str(), scratch.File("link").c_str()), 0);
    struct Case {
        std::string path, error;
    };
    const Case cases[] = {
        {scratch.File("file"), ""},
        {scratch.File("link"), ""},
        {scratch.File("dir"), scratch.File("dir") + ": not a regular file"},
        {"/dev/null", "/dev/null: not a regular file"},
        {scratch.File("missing"), scratch.File("missing") + ": No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        struct stat info;
        std::string error;
        FILE* file = host::OpenRegularFile(c.path, &info, &error);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(file != nullptr, c.error.empty());
        if (file == nullptr) continue;
        EXPECT_EQ(info.st_size, 5);
        char read[8] = {};
        EXPECT_EQ(std::fread(read, 1, sizeof read, file), 5u);
        EXPECT_EQ(std::string(read), "bytes");
        std::fclose(file);
    }
}

TEST(RegularFiles, AWholeFileIsWrittenAndAFailedOneLeavesNothing) {
    testsupport::ScratchDir scratch;
    const uint8_t bytes[] = {0, 1, 2, 255};
    std::string error;
    ASSERT_TRUE(host::WriteWholeFile(scratch.File("whole"), bytes, sizeof bytes, &error)) << error;
    EXPECT_EQ(testsupport::ReadFile(scratch.File("whole")), std::string("\0\1\2\xff", 4));

    // Through a link to a full device the write fails and the link goes.
    ASSERT_EQ(symlink("/dev/full", scratch.File("full").c_str()), 0);
    EXPECT_FALSE(host::WriteWholeFile(scratch.File("full"), bytes, sizeof bytes, &error));
    EXPECT_EQ(error, scratch.File("full") + ": No space left on device");
    EXPECT_FALSE(testsupport::FileExists(scratch.File("full")));

    EXPECT_FALSE(host::WriteWholeFile(scratch.Path(), bytes, sizeof bytes, &error));
    EXPECT_EQ(error, scratch.Path() + ": Is a directory");
}

}  // namespace
