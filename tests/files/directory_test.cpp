// The host's directory listing and making: names in order, regular files
// only, and a failed read of the directory told from its end.
#include "files/Directory.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <vector>

#include "files/testing/DirectoryFaults.h"
#include "follow/RunRecording.h"
#include "tests/support/ObjectOnHost.h"

namespace {

// The descriptors open in this process, asked of each number in turn so
// that counting opens none.
int OpenDescriptors() {
    int open = 0;
    for (int fd = 0; fd < 4096; ++fd)
        if (fcntl(fd, F_GETFD) != -1) ++open;
    return open;
}

class Directories : public testsupport::HostTest {
  protected:
    void Write(const std::string& name) { std::ofstream(scratch_.File(name)) << name; }
    // Three files, a directory, links to a file, a directory and nothing.
    void Populate() {
        Write("b.fbk");
        Write("a.fbk");
        Write("c.ppm");
        ASSERT_EQ(mkdir(scratch_.File("sub").c_str(), 0777), 0);
        ASSERT_EQ(symlink(scratch_.File("a.fbk").c_str(), scratch_.File("link-to-file").c_str()),
                  0);
        ASSERT_EQ(symlink(scratch_.File("sub").c_str(), scratch_.File("link-to-dir").c_str()), 0);
        ASSERT_EQ(symlink(scratch_.File("gone").c_str(), scratch_.File("dangling").c_str()), 0);
    }
    std::vector<std::string> RegularNames() {
        std::vector<files::DirectoryFile> files;
        std::string error;
        EXPECT_TRUE(files::ListRegularFiles(scratch_.Path(), &files, &error)) << error;
        std::vector<std::string> names;
        for (const files::DirectoryFile& file : files) names.push_back(file.name);
        return names;
    }
    testsupport::ScratchDir scratch_;
};

TEST_F(Directories, NamesComeInNameOrderWithoutDotAndDotDot) {
    Populate();
    std::vector<std::string> names;
    std::string error;
    ASSERT_TRUE(files::ListDirectory(scratch_.Path(), &names, &error)) << error;
    EXPECT_EQ(names, (std::vector<std::string>{"a.fbk", "b.fbk", "c.ppm", "dangling", "link-to-dir",
                                               "link-to-file", "sub"}));
}

TEST_F(Directories, RegularFilesAreThoseStatCallsRegularWithTheirSizes) {
    Populate();
    EXPECT_EQ(RegularNames(),
              (std::vector<std::string>{"a.fbk", "b.fbk", "c.ppm", "link-to-file"}));
    std::vector<files::DirectoryFile> files;
    std::string error;
    ASSERT_TRUE(files::ListRegularFiles(scratch_.Path(), &files, &error));
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files[0].info.st_size, 5);  // "a.fbk"
    EXPECT_EQ(files[3].info.st_size, 5);  // the link, as its target
}

TEST_F(Directories, RegularFilesWithLinksPassedOverAreTheFilesThemselves) {
    Populate();
    std::vector<files::DirectoryFile> files;
    std::string error;
    ASSERT_TRUE(
        files::ListRegularFiles(scratch_.Path(), &files, &error, files::Links::PASSED_OVER));
    std::vector<std::string> names;
    for (const files::DirectoryFile& file : files) names.push_back(file.name);
    EXPECT_EQ(names, (std::vector<std::string>{"a.fbk", "b.fbk", "c.ppm"}));
}

TEST_F(Directories, AnEmptyDirectoryListsNothingAndIsNoError) {
    EXPECT_EQ(RegularNames(), std::vector<std::string>{});
}

// readdir gives null at the end and on an error alike; a listing that took
// the error for the end would go on with part of the directory.
TEST_F(Directories, AFailedReadIsAnErrorNamingTheDirectoryWhereverItComes) {
    Populate();
    const std::string expected = scratch_.Path() + ": Input/output error";
    for (int entries : {0, 1, 2, 5, 8}) {
        SCOPED_TRACE("read fails after " + std::to_string(entries) + " entries");
        files::FailDirectoryReadOnce(entries, EIO);
        std::vector<std::string> names{"left over"};
        std::string error;
        EXPECT_FALSE(files::ListDirectory(scratch_.Path(), &names, &error));
        EXPECT_EQ(error, expected);
        EXPECT_TRUE(names.empty());

        files::FailDirectoryReadOnce(entries, EIO);
        std::vector<files::DirectoryFile> files;
        error.clear();
        EXPECT_FALSE(files::ListRegularFiles(scratch_.Path(), &files, &error));
        EXPECT_EQ(error, expected);
        EXPECT_TRUE(files.empty());
    }
    // Ten entries in all: a fault after the last of them is never met.
    files::FailDirectoryReadOnce(10, EIO);
    EXPECT_EQ(RegularNames().size(), 4u);
}

TEST_F(Directories, AListingClosesItsDirectoryWhetherItsReadsEndOrFail) {
    Populate();
    const int before = OpenDescriptors();
    std::vector<std::string> names;
    std::string error;
    ASSERT_TRUE(files::ListDirectory(scratch_.Path(), &names, &error)) << error;
    EXPECT_EQ(OpenDescriptors(), before);
    files::FailDirectoryReadOnce(2, EIO);
    EXPECT_FALSE(files::ListDirectory(scratch_.Path(), &names, &error));
    EXPECT_EQ(OpenDescriptors(), before);
    std::vector<files::DirectoryFile> files;
    ASSERT_TRUE(files::ListRegularFiles(scratch_.Path(), &files, &error)) << error;
    EXPECT_EQ(OpenDescriptors(), before);
}

TEST_F(Directories, AMissingDirectoryOrAFileIsRefusedWithTheReason) {
    Write("file");
    struct Case {
        std::string directory, error;
    };
    const Case cases[] = {
        {scratch_.File("missing"), scratch_.File("missing") + ": No such file or directory"},
        {scratch_.File("file"), scratch_.File("file") + ": Not a directory"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        std::string error;
        EXPECT_FALSE(files::ListDirectory(c.directory, &names, &error));
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(Directories, MakingADirectoryTakesOneThatIsThereAndRefusesAnythingElse) {
    Write("file");
    struct Case {
        std::string directory;
        bool made;
        std::string error;
    };
    const Case cases[] = {
        {scratch_.File("new"), true, ""},
        {scratch_.File("new"), true, ""},
        {scratch_.Path(), true, ""},
        {scratch_.File("file"), false, scratch_.File("file") + ": not a directory"},
        {scratch_.File("no/such"), false, scratch_.File("no/such") + ": No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.directory);
        std::string error;
        EXPECT_EQ(files::MakeDirectory(c.directory, &error), c.made);
        EXPECT_EQ(error, c.error);
    }
    struct stat info;
    ASSERT_EQ(stat(scratch_.File("new").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
}

// A recording directory that cannot be read is refused: taking the failed
// read for the end of it would miss the frames in it and record over them.
TEST_F(Directories, ARecordingIsNotStartedInADirectoryThatCannotBeRead) {
    Write("frame-000001.fbk");
    files::FailDirectoryReadOnce(0, EIO);
    follow::RunRecording recorder;
    std::string error;
    EXPECT_FALSE(recorder.Open(scratch_.Path(), &error));
    EXPECT_EQ(error, scratch_.Path() + ": Input/output error");
    EXPECT_EQ(testsupport::ReadFile(scratch_.File("frame-000001.fbk")), "frame-000001.fbk");

    // Read as it is, the same directory is refused for its recording.
    error.clear();
    EXPECT_FALSE(recorder.Open(scratch_.Path(), &error));
    EXPECT_EQ(error, scratch_.Path() +
                         ": holds a recording already (frame-000001.fbk); record into an empty "
                         "directory");
}

}  // namespace
