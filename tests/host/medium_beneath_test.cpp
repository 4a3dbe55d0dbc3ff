// The medium holds to its directory: an object's open follows no link and
// climbs out through no "..", by openat2 and by the walk that stands in for
// it where the kernel has none (qemu-user's case), each tried here.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "files/Directory.h"
#include "host/HostState.h"
#include "host/Medium.h"
#include "host/MediumOpen.h"
#include "tests/support/ObjectOnHost.h"

namespace {

using testsupport::FileExists;
using testsupport::ReadFile;
using testsupport::ScratchDir;
using testsupport::WriteFile;

const char* const DATA = "/MS/OPEN-R/MW/DATA/P/";

// The process's open descriptors.
size_t OpenDescriptors() {
    std::vector<std::string> names;
    std::string error;
    return files::ListDirectory("/proc/self/fd", &names, &error) ? names.size() : 0;
}

bool IsLink(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// A prepared medium in a scratch directory, and a directory outside it
// holding "precious.txt"; the parameter: whether the opens walk.
class MediumBeneath : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        host::ResetHostState();
        host::SetMediumDirectory(dir_.File("MS"));
        std::string error;
        ASSERT_TRUE(host::PrepareMedium(&error)) << error;
        host::SetMediumOpenWalks(GetParam());
        ASSERT_EQ(mkdir(Outside("").c_str(), 0755), 0);
        WriteFile(Outside("precious.txt"), "precious");
    }
    void TearDown() override { host::ResetHostState(); }

    std::string Host(const std::string& below) const { return dir_.File("MS/" + below); }
    std::string Data(const std::string& name) const { return Host("OPEN-R/MW/DATA/P/" + name); }
    std::string Outside(const std::string& name) const { return dir_.File("outside/" + name); }

    // fopen's answer for `path`: "opened", or the error's name.
    static std::string Open(const std::string& path, const char* mode) {
        errno = 0;
        FILE* stream = std::fopen(path.c_str(), mode);
        if (stream == nullptr)
            return errno == ELOOP ? "ELOOP" : errno == EXDEV ? "EXDEV" : std::strerror(errno);
        std::fputs("written", stream);
        std::fclose(stream);
        return "opened";
    }

    ScratchDir dir_;
};

TEST_P(MediumBeneath, ALinkToAFileOutsideIsNotFollowed) {
    ASSERT_EQ(symlink(Outside("precious.txt").c_str(), Data("LAYER_H.BMP").c_str()), 0);
    for (const char* mode : {"w", "wb", "r", "a", "r+", "w+"}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(Open(std::string(DATA) + "LAYER_H.BMP", mode), "ELOOP");
    }
    EXPECT_EQ(ReadFile(Outside("precious.txt")), "precious");
    EXPECT_TRUE(IsLink(Data("LAYER_H.BMP")));
}

TEST_P(MediumBeneath, ADanglingLinkMakesNothing) {
    ASSERT_EQ(symlink(Outside("made").c_str(), Data("F0000001.FBK").c_str()), 0);
    // Relative, and to a name inside the medium: no link at all is followed.
    ASSERT_EQ(symlink("LATER.BMP", Data("NEAR.BMP").c_str()), 0);
    for (const char* mode : {"w", "a", "wx"}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(Open(std::string(DATA) + "F0000001.FBK", mode), "ELOOP");
        EXPECT_EQ(Open(std::string(DATA) + "NEAR.BMP", mode), "ELOOP");
    }
    EXPECT_FALSE(FileExists(Outside("made")));
    EXPECT_FALSE(FileExists(Data("LATER.BMP")));
}

TEST_P(MediumBeneath, ALinkedDirectoryOnThePathIsNotFollowed) {
    // The data directory's parent moved outside, a link left in its place.
    ASSERT_EQ(std::rename(Host("OPEN-R/MW/DATA").c_str(), Outside("DATA").c_str()), 0);
    ASSERT_EQ(symlink(Outside("DATA").c_str(), Host("OPEN-R/MW/DATA").c_str()), 0);
    WriteFile(Outside("DATA/P/OLD.BMP"), "old");
    EXPECT_EQ(Open(std::string(DATA) + "X.BMP", "w"), "ELOOP");
    EXPECT_EQ(Open(std::string(DATA) + "OLD.BMP", "w"), "ELOOP");
    EXPECT_EQ(Open(std::string(DATA) + "OLD.BMP", "r"), "ELOOP");
    EXPECT_NE(std::remove((std::string(DATA) + "OLD.BMP").c_str()), 0);
    EXPECT_FALSE(FileExists(Outside("DATA/P/X.BMP")));
    EXPECT_EQ(ReadFile(Outside("DATA/P/OLD.BMP")), "old");
}

TEST_P(MediumBeneath, DotDotThatWouldLeaveTheMediumIsRefused) {
    const struct {
        const char* path;
        const char* result;
        // Where the file lands when it is opened, below the scratch directory.
        const char* lands;
    } rows[] = {
        {"/MS/../ESCAPED", "EXDEV", "ESCAPED"},
        {"/MS/OPEN-R/../../ESCAPED", "EXDEV", "ESCAPED"},
        {"/MS/OPEN-R/MW/DATA/P/../../../../../outside/precious.txt", "EXDEV", ""},
        // No file's name at all.
        {"/MS/..", "Is a directory", ""},
        // Down and up again, never above the medium: allowed.
        {"/MS/OPEN-R/../OPEN-R/MW/DATA/P/BACK.BMP", "opened", "MS/OPEN-R/MW/DATA/P/BACK.BMP"},
        {"/MS//OPEN-R/./MW/DATA/P/SLASHES.BMP", "opened", "MS/OPEN-R/MW/DATA/P/SLASHES.BMP"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(Open(row.path, "w"), row.result);
        if (row.lands[0] != '\0') {
            EXPECT_EQ(FileExists(dir_.File(row.lands)), std::string(row.result) == "opened");
        }
    }
    EXPECT_EQ(ReadFile(Outside("precious.txt")), "precious");
    EXPECT_NE(std::remove("/MS/OPEN-R/MW/DATA/P/../../../../../outside/precious.txt"), 0);
    EXPECT_TRUE(FileExists(Outside("precious.txt")));
}

TEST_P(MediumBeneath, FilesOnTheMediumOpenReadAndGoAsBefore) {
    const size_t descriptors = OpenDescriptors();
    EXPECT_EQ(Open(std::string(DATA) + "X", "w"), "opened");
    EXPECT_EQ(ReadFile(Data("X")), "written");
    // Written over: anew, whether in place or as a new file in its place.
    EXPECT_EQ(Open(std::string(DATA) + "X", "w"), "opened");
    EXPECT_EQ(ReadFile(Data("X")), "written");
    EXPECT_EQ(Open(std::string(DATA) + "X", "a"), "opened");
    EXPECT_EQ(ReadFile(Data("X")), "writtenwritten");
    FILE* reading = std::fopen((std::string(DATA) + "X").c_str(), "r");
    ASSERT_NE(reading, nullptr);
    char held[8] = {};
    EXPECT_EQ(std::fread(held, 1, 7, reading), 7u);
    std::fclose(reading);
    EXPECT_STREQ(held, "written");
    EXPECT_EQ(Open(std::string(DATA) + "X", "wx"), std::strerror(EEXIST));
    EXPECT_EQ(Open(std::string(DATA) + "NONE", "r"), std::strerror(ENOENT));
    EXPECT_EQ(Open(std::string(DATA) + "NO/SUCH", "w"), std::strerror(ENOENT));
    EXPECT_EQ(Open(std::string(DATA) + "X", "q"), std::strerror(EINVAL));
    EXPECT_EQ(std::remove((std::string(DATA) + "X").c_str()), 0);
    EXPECT_FALSE(FileExists(Data("X")));
    // A link on the medium is removed as a name: what it names stays.
    ASSERT_EQ(symlink(Outside("precious.txt").c_str(), Data("L").c_str()), 0);
    EXPECT_EQ(std::remove((std::string(DATA) + "L").c_str()), 0);
    EXPECT_FALSE(IsLink(Data("L")));
    EXPECT_EQ(ReadFile(Outside("precious.txt")), "precious");
    // As remove: an empty directory goes too.
    ASSERT_EQ(mkdir(Data("EMPTY").c_str(), 0755), 0);
    EXPECT_EQ(std::remove((std::string(DATA) + "EMPTY").c_str()), 0);
    EXPECT_FALSE(FileExists(Data("EMPTY")));
    // No open or remove leaves a descriptor behind.
    EXPECT_EQ(OpenDescriptors(), descriptors);
}

INSTANTIATE_TEST_SUITE_P(Opens, MediumBeneath, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "walk" : "openat2");
                         });

// The walk's own answers, on a directory opened as the medium's would be.
TEST(OpenBeneath, TheWalkAndOpenat2AnswerAlike) {
    ScratchDir dir;
    ASSERT_EQ(mkdir(dir.File("a").c_str(), 0755), 0);
    WriteFile(dir.File("a/f"), "f");
    ASSERT_EQ(symlink("a", dir.File("link").c_str()), 0);
    const int root = open(dir.Path().c_str(), O_PATH | O_DIRECTORY);
    ASSERT_GE(root, 0);
    const struct {
        const char* below;
        int flags;
        int error;
    } rows[] = {
        {"a/f", O_RDONLY, 0},
        {"/a/f", O_RDONLY, 0},
        {"a/../a/f", O_RDONLY, 0},
        {"", O_PATH | O_DIRECTORY, 0},
        {"a/..", O_PATH | O_DIRECTORY, 0},
        {"link/f", O_RDONLY, ELOOP},
        {"link", O_PATH | O_DIRECTORY, ELOOP},
        {"..", O_PATH | O_DIRECTORY, EXDEV},
        {"a/../../x", O_RDONLY, EXDEV},
        {"a/f/g", O_RDONLY, ENOTDIR},
        {"none/f", O_RDONLY, ENOENT},
    };
    // Every directory a walk opens is closed again, on every way out.
    const size_t descriptors = OpenDescriptors();
    for (const bool walk : {false, true}) {
        host::SetMediumOpenWalks(walk);
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(walk ? "walk " : "openat2 ") + row.below);
            errno = 0;
            const int fd = host::OpenBeneath(root, row.below, row.flags, 0);
            EXPECT_EQ(fd < 0 ? errno : 0, row.error) << std::strerror(errno);
            if (fd >= 0) close(fd);
        }
        if (!walk && host::MediumOpenWalks())
            std::printf("the kernel has no openat2 (ENOSYS): both rounds walked\n");
    }
    EXPECT_EQ(OpenDescriptors(), descriptors);
    close(root);
    host::ResetHostState();
}

}  // namespace
