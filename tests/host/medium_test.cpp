// The medium's mount point maps onto a host directory; other paths pass.
#include "host/Medium.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

namespace {

TEST(Medium, AFileUnderTheMountLandsInTheChosenDirectory) {
    testsupport::ScratchDir medium;
    host::SetMediumDirectory(medium.Path());
    std::string error;
    // The directory has to be chosen first. Preparing it makes the folders down to
    // OPEN-R/MW/DATA/P, which the open below needs, since fopen creates no directories.
    ASSERT_TRUE(host::PrepareMedium(&error)) << error;
    FILE* file = std::fopen("/MS/OPEN-R/MW/DATA/P/X", "w");
    ASSERT_NE(file, nullptr);
    std::fputs("medium", file);
    std::fclose(file);
    EXPECT_EQ(testsupport::ReadFile(medium.Path() + "/OPEN-R/MW/DATA/P/X"), "medium");
    // Removing goes through the same mapping as opening, so the host's file is the one that goes.
    EXPECT_EQ(std::remove("/MS/OPEN-R/MW/DATA/P/X"), 0);
    EXPECT_FALSE(testsupport::FileExists(medium.Path() + "/OPEN-R/MW/DATA/P/X"));
}

TEST(Medium, PathsOutsideTheMountAreUntouched) {
    testsupport::ScratchDir medium, other;
    host::SetMediumDirectory(medium.Path());
    // "/MSX/a" begins with the mount's letters but is not below it, and "MS/a" is relative; both
    // come back as given.
    EXPECT_EQ(host::MediumPath("/MSX/a"), "/MSX/a");
    EXPECT_EQ(host::MediumPath("MS/a"), "MS/a");
    std::string path = other.File("plain");
    FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_TRUE(testsupport::FileExists(path));
}

TEST(Medium, PreparingFailsPlainlyWhenTheDirectoryIsAFile) {
    testsupport::ScratchDir scratch;
    std::string blocker = scratch.File("MS");
    // A file stands where the medium's directory would have to be, so no folder can be made below
    // it.
    std::fclose(std::fopen(blocker.c_str(), "w"));
    host::SetMediumDirectory(blocker);
    std::string error;
    EXPECT_FALSE(host::PrepareMedium(&error));
    EXPECT_NE(error.find(blocker), std::string::npos) << error;
}

// A medium with one file "X" in its data directory holding "old bytes".
class WritingOver : public ::testing::Test {
protected:
  void SetUp() override {
      host::SetMediumDirectory(medium_.Path());
      std::string error;
      ASSERT_TRUE(host::PrepareMedium(&error)) << error;
      data_ = host::MediumDataDirectory(medium_.Path());
      testsupport::WriteFile(Host("X"), "old bytes");
  }

    std::string Host(const std::string& name) const { return data_ + "/" + name; }

    static ino_t Inode(const std::string& path) {
        struct stat st;
        return lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
    }

    // Writes "new" to /MS/.../X through the medium with `mode`.
    static void WriteX(const char* mode) {
        FILE* file = std::fopen("/MS/OPEN-R/MW/DATA/P/X", mode);
        ASSERT_NE(file, nullptr) << mode;
        std::fputs("new", file);
        ASSERT_EQ(std::fclose(file), 0);
    }

    testsupport::ScratchDir medium_;
    std::string data_;
};

TEST_F(WritingOver, AFileOpenedToWriteIsANewFileInTheOldOnesPlace) {
    for (const char* mode : {"w", "wb", "w+", "wb+", "w+b", "we"}) {
        SCOPED_TRACE(mode);
        testsupport::WriteFile(Host("X"), "old bytes");
        ASSERT_EQ(chmod(Host("X").c_str(), 0640), 0);
        const ino_t before = Inode(Host("X"));
        // A reader holding the old file keeps it whole.
        FILE* reader = std::fopen(Host("X").c_str(), "r");
        ASSERT_NE(reader, nullptr);
        WriteX(mode);
        char held[16] = {};
        EXPECT_EQ(std::fread(held, 1, sizeof held - 1, reader), 9u);
        std::fclose(reader);
        EXPECT_STREQ(held, "old bytes");
        EXPECT_EQ(testsupport::ReadFile(Host("X")), "new");
        EXPECT_NE(Inode(Host("X")), before);
        struct stat st;
        ASSERT_EQ(stat(Host("X").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        EXPECT_EQ(testsupport::ListFiles(data_), std::vector<std::string>{"X"});
    }
}

// A file its owner may not write is refused as fopen refuses it, and left
// whole; root, whom fopen lets write any file, gets a new file in its place.
TEST_F(WritingOver, AFileItsOwnerMayNotWriteIsWrittenOverOnlyAsFopenWould) {
    ASSERT_EQ(chmod(Host("X").c_str(), 0444), 0);
    if (geteuid() != 0) {
        const ino_t before = Inode(Host("X"));
        EXPECT_EQ(std::fopen("/MS/OPEN-R/MW/DATA/P/X", "w"), nullptr);
        EXPECT_EQ(errno, EACCES);
        EXPECT_EQ(testsupport::ReadFile(Host("X")), "old bytes");
        EXPECT_EQ(Inode(Host("X")), before);
        return;
    }
    // A reader holding the old file keeps it whole: the new bytes went to
    // a new file.
    FILE* reader = std::fopen(Host("X").c_str(), "r");
    ASSERT_NE(reader, nullptr);
    WriteX("w");
    char held[16] = {};
    EXPECT_EQ(std::fread(held, 1, sizeof held - 1, reader), 9u);
    std::fclose(reader);
    EXPECT_STREQ(held, "old bytes");
    EXPECT_EQ(testsupport::ReadFile(Host("X")), "new");
    struct stat st;
    ASSERT_EQ(stat(Host("X").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
}

TEST_F(WritingOver, AFileNotPlainlyOneOfOurOwnIsWrittenWhereItIs) {
    struct Case {
        const char* name;
        const char* mode;
        std::string expected;
    };
    const Case cases[] = {
        {"appending", "a", "old bytesnew"},
        {"updating", "r+", "new bytes"},
        {"glibc's exclusive-creation letter", "wx", ""},
        {"a second name", "w", "new"},
        // The medium follows no link: the open fails, the file linked to kept.
        {"a symbolic link", "w", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(Host("X").c_str());
        std::remove(Host("Y").c_str());
        std::string kept = Host("X");
        testsupport::WriteFile(Host("X"), "old bytes");
        if (std::string(c.name) == "a second name") {
            ASSERT_EQ(link(Host("X").c_str(), Host("Y").c_str()), 0);
            kept = Host("Y");
        } else if (std::string(c.name) == "a symbolic link") {
            ASSERT_EQ(std::rename(Host("X").c_str(), Host("Y").c_str()), 0);
            ASSERT_EQ(symlink("Y", Host("X").c_str()), 0);
            kept = Host("Y");
        }
        const ino_t before = Inode(Host("X"));
        if (c.expected.empty()) {
            // The file exists, so an exclusive open fails and leaves it.
            EXPECT_EQ(std::fopen("/MS/OPEN-R/MW/DATA/P/X", c.mode), nullptr);
            EXPECT_EQ(testsupport::ReadFile(kept), "old bytes");
        } else {
            WriteX(c.mode);
            EXPECT_EQ(testsupport::ReadFile(kept), c.expected);
        }
        EXPECT_EQ(Inode(Host("X")), before);
    }
}

}  // namespace
