// The recorder's files on the medium: their names, the search for where a
// recording goes on, and the writing of one file with its failures.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/Medium.h"
#include "recorder/FrameFiles.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/Tmpfs.h"

namespace {

using testsupport::FileExists;
using testsupport::ReadFile;
using testsupport::ScratchDir;
using testsupport::WriteFile;

std::string Path(int32_t number) {
    char path[FRAME_FILE_PATH_SIZE];
    FrameFilePath(number, path);
    return path;
}

TEST(FrameFilePath, EightCharactersAndFbkInTheDataDirectory) {
    EXPECT_EQ(Path(1), "/MS/OPEN-R/MW/DATA/P/F0000001.FBK");
    EXPECT_EQ(Path(42), "/MS/OPEN-R/MW/DATA/P/F0000042.FBK");
    EXPECT_EQ(Path(FRAME_FILE_LAST), "/MS/OPEN-R/MW/DATA/P/F9999999.FBK");
    EXPECT_EQ(Path(FRAME_FILE_LAST).size() + 1, FRAME_FILE_PATH_SIZE);
}

// A medium of the numbers 1 to `files`, and the numbers looked at.
int32_t files = 0;
std::vector<int32_t> looked;

bool Taken(int32_t number) {
    looked.push_back(number);
    return number >= 1 && number <= files;
}

class NumberAfter : public ::testing::TestWithParam<int32_t> {};

TEST_P(NumberAfter, FindsTheNextNumberInAboutTwoLogOpens) {
    files = GetParam();
    looked.clear();
    EXPECT_EQ(NumberAfterRecordings(Taken), files + 1);
    // 1, 2, 4 ... up to the first free power of two, then halving between
    // it and the one before: one look for an empty medium.
    const int bound = files == 0 ? 1 : 2 * static_cast<int>(std::ceil(std::log2(files + 1.0))) + 2;
    EXPECT_LE(static_cast<int>(looked.size()), bound);
    for (int32_t number : looked) {
        EXPECT_GE(number, FRAME_FILE_FIRST);
        EXPECT_LE(number, FRAME_FILE_LAST);
    }
    // The name given was found free: the recorder need not look again.
    if (files < FRAME_FILE_LAST) {
        EXPECT_NE(std::find(looked.begin(), looked.end(), files + 1), looked.end());
    }
}

INSTANTIATE_TEST_SUITE_P(Files, NumberAfter,
                         ::testing::Values(0, 1, 2, 3, 4, 5, 7, 8, 9, 100, 1023, 1024, 65534,
                                           4999999, 5000000, 9999998, FRAME_FILE_LAST));

TEST(NumberAfter, AnEmptyMediumIsLookedAtOnce) {
    files = 0;
    looked.clear();
    EXPECT_EQ(NumberAfterRecordings(Taken), 1);
    EXPECT_EQ(looked, std::vector<int32_t>{1});
}

TEST(NumberAfter, FiveFilesTakeSixLooks) {
    files = 5;
    looked.clear();
    EXPECT_EQ(NumberAfterRecordings(Taken), 6);
    EXPECT_EQ(looked, (std::vector<int32_t>{1, 2, 4, 8, 6, 5}));
}

// On a medium in a scratch directory, prepared as the runner prepares it.
class MediumFiles : public testsupport::HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        host::SetMediumDirectory(medium_.Path());
        std::string error;
        ASSERT_TRUE(host::PrepareMedium(&error)) << error;
    }
    std::string HostPath(int32_t number) { return host::MediumPath(Path(number).c_str()); }

    ScratchDir medium_;
};

TEST_F(MediumFiles, ANameIsTakenWhenItOpensForReading) {
    WriteFile(HostPath(3), std::string("old"));
    EXPECT_TRUE(FrameFileExists(3));
    EXPECT_EQ(host::MediumStreamsOpen(), 0u) << "a look leaves no file open";
    EXPECT_FALSE(FrameFileExists(4));
    EXPECT_FALSE(FrameFileExists(2));
    EXPECT_EQ(ReadFile(HostPath(3)), "old");
    EXPECT_FALSE(FileExists(HostPath(4)));
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(MediumFiles, TheRealSearchFindsTheFilesOnTheMedium) {
    for (int32_t number = 1; number <= 12; ++number) WriteFile(HostPath(number), std::string("x"));
    EXPECT_EQ(NumberAfterRecordings(FrameFileExists), 13);
}

TEST_F(MediumFiles, AFrameFileHoldsTheBytesGiven) {
    std::vector<uint8_t> bytes(70000);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 256);
    EXPECT_TRUE(WriteFrameFile(Path(1).c_str(), bytes.data(), bytes.size()));
    EXPECT_EQ(ReadFile(HostPath(1)), std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(MediumFiles, AFileThatCannotBeOpenedIsOneLine) {
    ASSERT_EQ(rmdir(host::MediumPath("/MS/OPEN-R/MW/DATA/P").c_str()), 0);
    const uint8_t bytes[4] = {1, 2, 3, 4};
    EXPECT_FALSE(WriteFrameFile(Path(1).c_str(), bytes, sizeof bytes));
    // Called outside any object's entry: the log names no object (-1).
    EXPECT_EQ(TakeLog(), "[oid:ffffffff,prio:1] can't open /MS/OPEN-R/MW/DATA/P/F0000001.FBK\n");
}

// A link under a frame file's name leads nowhere the recorder goes: the
// name is not taken, the write is a failed open, and what it names outside
// the medium is never made.
TEST_F(MediumFiles, ALinkUnderAFrameFilesNameIsAFailedOpen) {
    ScratchDir outside;
    ASSERT_EQ(symlink(outside.File("made").c_str(), HostPath(1).c_str()), 0);
    EXPECT_FALSE(FrameFileExists(1));
    const uint8_t bytes[4] = {1, 2, 3, 4};
    EXPECT_FALSE(WriteFrameFile(Path(1).c_str(), bytes, sizeof bytes));
    EXPECT_EQ(TakeLog(), "[oid:ffffffff,prio:1] can't open /MS/OPEN-R/MW/DATA/P/F0000001.FBK\n");
    EXPECT_FALSE(FileExists(outside.File("made")));
    struct stat info;
    EXPECT_EQ(lstat(HostPath(1).c_str(), &info), 0) << "the link stays";
}

TEST_F(MediumFiles, AFailedWriteIsOneLineAndLeavesNoPart) {
    // A full tmpfs of the test's own is a medium with no room.
    testsupport::ScratchDir dir;
    testsupport::Tmpfs full(dir.File("full"), "64k");
    if (!full.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here (not root)";
    ASSERT_TRUE(full.Fill());
    host::SetMediumDirectory(dir.File("full"));
    std::string error;
    ASSERT_TRUE(host::PrepareMedium(&error)) << error;
    std::vector<uint8_t> bytes(70000, 9);
    EXPECT_FALSE(WriteFrameFile(Path(2).c_str(), bytes.data(), bytes.size()));
    EXPECT_EQ(TakeLog(), "[oid:ffffffff,prio:1] can't write /MS/OPEN-R/MW/DATA/P/F0000002.FBK\n");
    EXPECT_FALSE(testsupport::FileExists(host::MediumPath(Path(2).c_str())));
}

}  // namespace
