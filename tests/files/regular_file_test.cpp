// The host's regular files: opened only when they are regular files, and
// written whole or left as they were.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <string>
#include <vector>

#include "files/RegularFile.h"
#include "files/WholeFile.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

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
        FILE* file = files::OpenRegularFile(c.path, &info, &error);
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

TEST(WholeFiles, AFileIsWrittenWholeOrLeftAsItWas) {
    testsupport::ScratchDir scratch;
    const uint8_t bytes[] = {0, 1, 2, 255};
    std::string error;
    ASSERT_TRUE(files::WriteWholeFile(scratch.File("whole"), bytes, sizeof bytes, &error)) << error;
    EXPECT_EQ(testsupport::ReadFile(scratch.File("whole")), std::string("\0\1\2\xff", 4));

    // A directory in the file's place stays, and nothing is left beside it.
    ASSERT_EQ(mkdir(scratch.File("dir").c_str(), 0777), 0);
    EXPECT_FALSE(files::WriteWholeFile(scratch.File("dir"), bytes, sizeof bytes, &error));
    EXPECT_EQ(error, scratch.File("dir") + ": Is a directory");
    EXPECT_FALSE(files::WriteWholeFile(scratch.File("no/such"), bytes, sizeof bytes, &error));
    EXPECT_EQ(error, scratch.File("no/such") + ": No such file or directory");
    EXPECT_EQ(testsupport::ListFiles(scratch.Path()), std::vector<std::string>{"whole"});
}

// A write the system refuses part way (here a file-size limit lower than
// the file) names its own reason and leaves neither the file nor its
// temporary.
TEST(WholeFiles, AWriteCutShortNamesItsReasonAndLeavesNothing) {
    testsupport::ScratchDir scratch;
    const std::vector<uint8_t> bytes(100000, 0x5a);
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Past the limit the system would end the process; told to ignore it,
    // the write fails instead.
    void (*handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit lowered = saved;
    lowered.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lowered), 0);
    std::string error;
    const bool wrote =
        files::WriteWholeFile(scratch.File("big"), bytes.data(), bytes.size(), &error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, handler);
    EXPECT_FALSE(wrote);
    EXPECT_EQ(error, scratch.File("big") + ": File too large");
    EXPECT_EQ(testsupport::ListFiles(scratch.Path()), std::vector<std::string>{});
}

}  // namespace
