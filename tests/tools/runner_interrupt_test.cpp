// The runner's second signal in a child process: the files the object has
// open for writing anew on the medium go with the runner's own file in
// progress; nothing else does, whatever else is open.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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
    {"path climbing out of the medium", "/MS/../OUTSIDE.BMP", "wb", 0, 10, false, false},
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
    // A device under the medium: written to, never removed.
    ASSERT_EQ(symlink("/dev/null", dir.File("MS/OPEN-R/MW/DATA/P/NULL.BMP").c_str()), 0);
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
            if (stream == nullptr) _exit(2);
            const std::string bytes(file.written, 'w');
            if (std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size()) _exit(3);
            if (file.closed) std::fclose(stream);
        }
        FILE* device = std::fopen("/MS/OPEN-R/MW/DATA/P/NULL.BMP", "wb");
        if (device == nullptr || std::fputs("x", device) < 0) _exit(4);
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
    EXPECT_EQ(lstat(dir.File("MS/OPEN-R/MW/DATA/P/NULL.BMP").c_str(), &info), 0);
    EXPECT_FALSE(FileExists(dir.File("report.html")));
}

}  // namespace
