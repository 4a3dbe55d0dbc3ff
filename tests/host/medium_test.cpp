// The medium's mount point maps onto a host directory; other paths pass.
#include "host/Medium.h"
#include "host/MediumReplace.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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
    ASSERT_TRUE(host::PrepareMedium(&error)) << error;
    FILE* file = std::fopen("/MS/OPEN-R/MW/DATA/P/X", "w");
    ASSERT_NE(file, nullptr);
    std::fputs("medium", file);
    std::fclose(file);
    EXPECT_EQ(testsupport::ReadFile(medium.Path() + "/OPEN-R/MW/DATA/P/X"), "medium");
    EXPECT_EQ(std::remove("/MS/OPEN-R/MW/DATA/P/X"), 0);
    EXPECT_FALSE(testsupport::FileExists(medium.Path() + "/OPEN-R/MW/DATA/P/X"));
}

TEST(Medium, PathsOutsideTheMountAreUntouched) {
    testsupport::ScratchDir medium, other;
    host::SetMediumDirectory(medium.Path());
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
    std::fclose(std::fopen(blocker.c_str(), "w"));
    host::SetMediumDirectory(blocker);
    std::string error;
    EXPECT_FALSE(host::PrepareMedium(&error));
    EXPECT_NE(error.find(blocker), std::string::npos) << error;
}

// Where a scratch medium lies on a file system that does (or does not)
// flush a truncated file on close; empty where there is none here.
std::string ScratchParent(bool flushing) {
    for (const char* parent : {"/tmp", "/var/tmp", "/dev/shm", "."}) {
        bool flushes = false;
        if (host::FlushesRewrittenFiles(parent, &flushes) && flushes == flushing) return parent;
    }
    return "";
}

// A medium with one file "X" in its data directory holding "old bytes", on
// a file system that flushes files rewritten in place.
class WritingOver : public ::testing::Test {
protected:
    void SetUp() override {
        if (parent_.empty()) GTEST_SKIP() << "no ext4, XFS or btrfs directory to write in";
        host::SetMediumDirectory(medium_.Path());
        ASSERT_TRUE(host::MediumReplacesFilesWritten());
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


    const std::string parent_ = ScratchParent(true);
    testsupport::ScratchDir medium_{parent_.empty() ? "/tmp" : parent_};
    std::string data_;
};

TEST_F(WritingOver, AFileOpenedToWriteIsANewFileInTheOldOnesPlace) {
    for (const char* mode : {"w", "wb", "w+", "wb+", "w+b"}) {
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
        {"a new file's name taken", "w", "new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(Host("X").c_str());
        std::remove(Host("Y").c_str());
        std::remove(Host(".X.new").c_str());
        std::string kept = Host("X");
        testsupport::WriteFile(Host("X"), "old bytes");
        if (std::string(c.name) == "a second name") {
            ASSERT_EQ(link(Host("X").c_str(), Host("Y").c_str()), 0);
            kept = Host("Y");
        } else if (std::string(c.name) == "a symbolic link") {
            ASSERT_EQ(std::rename(Host("X").c_str(), Host("Y").c_str()), 0);
            ASSERT_EQ(symlink("Y", Host("X").c_str()), 0);
            kept = Host("Y");
        } else if (std::string(c.name) == "a new file's name taken") {
            testsupport::WriteFile(Host(".X.new"), "someone's");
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
    EXPECT_EQ(testsupport::ReadFile(Host(".X.new")), "someone's");
}

TEST(Medium, AFileWrittenOverInMemoryIsTruncatedWhereItIs) {
    const std::string parent = ScratchParent(false);
    if (parent.empty()) GTEST_SKIP() << "no directory in memory (tmpfs) to write in";
    testsupport::ScratchDir medium(parent);
    host::SetMediumDirectory(medium.Path());
    EXPECT_FALSE(host::MediumReplacesFilesWritten());
    std::string error;
    ASSERT_TRUE(host::PrepareMedium(&error)) << error;
    const std::string path = host::MediumDataDirectory(medium.Path()) + "/X";
    testsupport::WriteFile(path, "old bytes");
    struct stat before, after;
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    FILE* file = std::fopen("/MS/OPEN-R/MW/DATA/P/X", "w");
    ASSERT_NE(file, nullptr);
    std::fputs("new", file);
    std::fclose(file);
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(testsupport::ReadFile(path), "new");
}

// The type of the file system that holds `path`, as the kernel's table of
// mounts names it: the last mount at the longest mount point above it.
std::string MountedType(const std::string& path) {
    char real[PATH_MAX];
    if (realpath(path.c_str(), real) == nullptr) return "";
    const std::string resolved = real;
    std::ifstream mounts("/proc/self/mountinfo");
    std::string line, point, type;
    while (std::getline(mounts, line)) {
        std::istringstream fields(line);
        std::string id, parent, device, root, at;
        fields >> id >> parent >> device >> root >> at;
        const size_t dash = line.find(" - ");
        if (dash == std::string::npos) continue;
        const bool above = at == "/" || resolved == at ||
                           (resolved.compare(0, at.size(), at) == 0 && resolved[at.size()] == '/');
        if (!above || at.size() < point.size()) continue;
        point = at;
        std::istringstream(line.substr(dash + 3)) >> type;
    }
    return type;
}

TEST(Medium, TheFileSystemsThatFlushFilesRewrittenInPlaceAreTold) {
    int told = 0;
    for (const char* directory : {"/tmp", "/var/tmp", "/dev/shm", "/proc", "."}) {
        const std::string type = MountedType(directory);
        if (type.empty()) continue;
        const bool expected = type == "ext2" || type == "ext3" || type == "ext4" ||
                              type == "xfs" || type == "btrfs";
        bool flushes = !expected;
        ASSERT_TRUE(host::FlushesRewrittenFiles(directory, &flushes)) << directory;
        EXPECT_EQ(flushes, expected) << directory << " on " << type;
        ++told;
    }
    EXPECT_GT(told, 0);
    bool flushes = true;
    EXPECT_FALSE(host::FlushesRewrittenFiles("/no/such/directory", &flushes));
}

TEST(Medium, OpeningAFileInTheOldOnesPlaceSaysWhetherItDid) {
    testsupport::ScratchDir dir;
    const std::string path = dir.File("X");
    struct Case {
        const char* name;
        const char* mode;
        bool exists;
        bool replaced;
    };
    const Case cases[] = {
        {"a plain write", "wb", true, true},
        {"an update", "w+", true, true},
        {"an append", "a", true, false},
        {"no file there", "w", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(path.c_str());
        if (c.exists) testsupport::WriteFile(path, "old bytes");
        bool replaced = !c.replaced;
        const int directory = open(dir.Path().c_str(), O_PATH | O_DIRECTORY);
        ASSERT_GE(directory, 0);
        FILE* stream = host::OpenReplacing(directory, "X", c.mode, &replaced);
        close(directory);
        EXPECT_EQ(replaced, c.replaced);
        ASSERT_EQ(stream != nullptr, c.replaced);
        if (stream == nullptr) continue;
        std::fputs("new", stream);
        ASSERT_EQ(std::fclose(stream), 0);
        EXPECT_EQ(testsupport::ReadFile(path), "new");
    }
}

TEST(Medium, ANameTooLongForTheNewFilesNameIsLeftToBeTruncated) {
    // ".NAME.new" is five characters longer than the name: it is a name for
    // a name of NAME_MAX - 5 characters, not one more.
    testsupport::ScratchDir dir;
    for (const size_t length : {static_cast<size_t>(NAME_MAX - 5), static_cast<size_t>(NAME_MAX - 4)}) {
        SCOPED_TRACE(length);
        const std::string name(length, 'f');
        const std::string path = dir.File(name);
        testsupport::WriteFile(path, "old bytes");
        ASSERT_TRUE(testsupport::FileExists(path));
        const int directory = open(dir.Path().c_str(), O_PATH | O_DIRECTORY);
        ASSERT_GE(directory, 0);
        bool replaced = false;
        FILE* stream = host::OpenReplacing(directory, name.c_str(), "w", &replaced);
        close(directory);
        EXPECT_EQ(replaced, length == NAME_MAX - 5);
        EXPECT_EQ(stream != nullptr, replaced);
        if (stream != nullptr) std::fclose(stream);
        EXPECT_EQ(testsupport::ReadFile(path), replaced ? "" : "old bytes");
        EXPECT_EQ(testsupport::ListFiles(dir.Path()), std::vector<std::string>{name});
        std::remove(path.c_str());
    }
}

}  // namespace
