// The runner's second signal in a child process: the files the object has
// open for writing anew on the medium go with the runner's own file in
// progress; nothing else does, whatever else is open.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "host/Medium.h"
#include "tests/support/ObjectOnHost.h"
#include "tools/runner/Interrupt.h"

namespace {

using testsupport::FileExists;
using testsupport::ScratchDir;

struct OpenFile {
    const char* name;
    // Opened as the object names it: "/MS/..." or, from "@", a host path
    // in the scratch directory.
    const char* path;
    const char* mode;
    // Bytes there before it is opened, and bytes written through it.
    size_t before, written;
    bool closed;
    bool removed;
};

// 100000 bytes: more than the stream's buffer, so part is on the disc.
const OpenFile FILES[] = {
    {"half-written picture", "/MS/OPEN-R/MW/DATA/P/HALF.BMP", "wb", 0, 100000, false, true},
    {"picture begun over an old one", "/MS/OPEN-R/MW/DATA/P/OLD.RAW", "wb", 500, 10, false, true},
    {"picture written and closed", "/MS/OPEN-R/MW/DATA/P/DONE.BMP", "wb", 0, 100000, true, false},
    {"file open for reading", "/MS/OPEN-R/MW/DATA/P/READ.RAW", "rb", 500, 0, false, false},
    {"file open to append", "/MS/OPEN-R/MW/DATA/P/LOG.TXT", "ab", 500, 10, false, false},
    {"file open to update", "/MS/OPEN-R/MW/DATA/P/KEEP.BIN", "r+b", 500, 10, false, false},
    {"path climbing out of the medium", "/MS/../OUTSIDE.BMP", "wb", 10, 10, false, false},
    {"host path beside the medium", "@PLAIN.BMP", "wb", 0, 10, false, false},
};

std::string HostPathOf(const ScratchDir& dir, const std::string& path) {
    if (path[0] == '@') return dir.File(path.substr(1));
    return dir.File("MS/" + path.substr(4));
}

TEST(RunnerInterrupt, SecondSignalRemovesTheMediumFilesOpenForWritingAnew) {
    ScratchDir dir;
    host::SetMediumDirectory(dir.File("MS"));
    std::string error;
    ASSERT_TRUE(host::PrepareMedium(&error)) << error;
    host::SetMediumDirectory(host::DEFAULT_MEDIUM_DIRECTORY);
    for (const OpenFile& file : FILES)
        if (file.before > 0)
            testsupport::WriteFile(HostPathOf(dir, file.path), std::string(file.before, 'o'));
    // A device under the medium (the null device's number, as root): written
    // to, never removed. The medium follows no link, so it must be there.
    const bool device =
        mknod(dir.File("MS/OPEN-R/MW/DATA/P/NULL.BMP").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    testsupport::WriteFile(dir.File("report.html"), "<p>half");

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        host::SetMediumDirectory(dir.File("MS"));
        runner::CatchInterrupts();
        std::raise(SIGINT);
        runner::SetFileInProgress(dir.File("report.html").c_str());
        std::vector<FILE*> open;
        for (const OpenFile& file : FILES) {
            const std::string path =
                file.path[0] == '@' ? HostPathOf(dir, file.path) : std::string(file.path);
            FILE* stream = std::fopen(path.c_str(), file.mode);
            // The medium opens nothing outside it.
            if (stream == nullptr && std::string(file.path).find("..") != std::string::npos)
                continue;
            if (stream == nullptr) _exit(2);
            const std::string bytes(file.written, 'w');
            if (std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size()) _exit(3);
            if (file.closed) std::fclose(stream);
        }
        if (device) {
            FILE* null = std::fopen("/MS/OPEN-R/MW/DATA/P/NULL.BMP", "wb");
            if (null == nullptr || std::fputs("x", null) < 0) _exit(4);
        }
        std::raise(SIGTERM);
        _exit(5);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);

    for (const OpenFile& file : FILES)
        EXPECT_EQ(FileExists(HostPathOf(dir, file.path)), !file.removed) << file.name;
    EXPECT_EQ(testsupport::ReadFile(dir.File("MS/OPEN-R/MW/DATA/P/LOG.TXT")).substr(0, 500),
              std::string(500, 'o'));
    struct stat info;
    if (device) {
        EXPECT_EQ(lstat(dir.File("MS/OPEN-R/MW/DATA/P/NULL.BMP").c_str(), &info), 0);
    }
    EXPECT_FALSE(FileExists(dir.File("report.html")));
}

// A path of exactly `length` bytes below `base`, its directories made.
std::string PathOfLength(const std::string& base, size_t length) {
    std::string path = base;
    while (path.size() + 1 + 200 + 1 + 1 < length) {
        path += "/" + std::string(200, 'd');
        if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) return "";
    }
    return path + "/" + std::string(length - path.size() - 1, 'f');
}

// Runs in a child that has had its first signal (`first`): the files named
// in turn, then a second signal (`second`), its standard error into `said`
// when given. The child's exit status.
int SecondSignalAfterNaming(const std::vector<std::string>& names, int first = SIGINT,
                            int second = SIGTERM, const std::string& said = "") {
    const pid_t child = fork();
    if (child == 0) {
        if (!said.empty()) {
            const int err = open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (err < 0 || dup2(err, 2) < 0) _exit(6);
        }
        runner::CatchInterrupts();
        std::raise(first);
        for (const std::string& name : names)
            runner::SetFileInProgress(name.empty() ? nullptr : name.c_str());
        std::raise(second);
        _exit(5);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The name kept is always the last one given, whole, and only one that
// fits: never the rest of a longer one before it, nor a name cut short.
TEST(RunnerInterrupt, SecondSignalRemovesTheLastFileNamedWhole) {
    ScratchDir dir;
    const std::string longest = PathOfLength(dir.Path(), 4095);
    ASSERT_EQ(longest.size(), 4095u);
    const std::string tooLong = longest + "x";
    const struct {
        const char* name;
        std::vector<std::string> named;
        std::string removed;
    } rows[] = {
        {"a shorter name after a longer",
         {dir.File("report.html.part"), dir.File("report")},
         dir.File("report")},
        {"the longest name that fits", {longest}, longest},
        {"a name too long after one that fits", {dir.File("report"), tooLong}, ""},
        {"none after one", {dir.File("report"), ""}, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<std::string> files = {dir.File("report"), dir.File("report.html.part"),
                                                longest};
        for (const std::string& file : files) testsupport::WriteFile(file, "half");
        EXPECT_EQ(SecondSignalAfterNaming(row.named, SIGINT, SIGTERM, dir.File("said")),
                  128 + SIGTERM);
        for (const std::string& file : files)
            EXPECT_EQ(FileExists(file), file != row.removed) << file.substr(0, 80);
    }
}

// The second signal's one line, whichever the two were.
TEST(RunnerInterrupt, SecondSignalSaysItsOneLine) {
    ScratchDir dir;
    const struct {
        int first, second;
        const char* line;
    } rows[] = {
        {SIGINT, SIGTERM, "vedrolux-host: interrupted again by SIGTERM: ended at once\n"},
        {SIGTERM, SIGINT, "vedrolux-host: interrupted again by SIGINT: ended at once\n"},
        {SIGINT, SIGINT, "vedrolux-host: interrupted again by SIGINT: ended at once\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(SecondSignalAfterNaming({}, row.first, row.second, dir.File("said")),
                  128 + row.second);
        EXPECT_EQ(testsupport::ReadFile(dir.File("said")), row.line);
    }
}

}  // namespace
