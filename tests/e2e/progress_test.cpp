// The progress line of a long run: on a terminal standard error shows the
// frames done and the time; anywhere else nothing is added, and the console
// is the object's own either way (tests/tools/progress_test.cpp checks the
// line's figures and throttle on a clock it holds).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/Emulator.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

namespace {

using testsupport::ScratchDir;

// Runs the runner in `directory` with standard error on a new terminal and
// standard output into `stdoutPath`; returns what the terminal showed.
std::string RunOnTerminal(const std::vector<std::string>& args, const std::string& directory,
                          const std::string& stdoutPath, int* status) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return "<no terminal>";
    const std::string slave = ptsname(master);
    const pid_t child = fork();
    if (child == 0) {
        const int terminal = open(slave.c_str(), O_RDWR);
        const int out = open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int in = open("/dev/null", O_RDONLY);
        if (terminal < 0 || out < 0 || in < 0 || chdir(directory.c_str()) != 0) _exit(126);
        dup2(in, 0);
        dup2(out, 1);
        dup2(terminal, 2);
        close(master);
        testsupport::ExecProgram(VEDROLUX_HOST_PATH, args);
        _exit(127);
    }
    std::string shown;
    char buffer[4096];
    // The terminal reads until the child and its terminal are gone.
    for (;;) {
        const ssize_t got = read(master, buffer, sizeof buffer);
        if (got > 0) {
            shown.append(buffer, static_cast<size_t>(got));
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    int raw = 0;
    waitpid(child, &raw, 0);
    close(master);
    *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return shown;
}

TEST(Progress, ALongRunShowsItsProgressOnATerminalAndNowhereElse) {
    ScratchDir dir;
    const std::string onTerminal = dir.File("terminal"), plain = dir.File("plain");
    ASSERT_EQ(system(("mkdir '" + onTerminal + "' '" + plain + "'").c_str()), 0);
    int status = -1;
    const std::string shown =
        RunOnTerminal({"--frames", "150"}, onTerminal, dir.File("stdout"), &status);
    ASSERT_EQ(status, 0) << shown;
    // Drawn at the first frame at least; the throttle may leave the rest out.
    EXPECT_NE(shown.find("vedrolux-host: frame 1 of 150, "), std::string::npos) << shown;
    EXPECT_NE(shown.find(" elapsed"), std::string::npos) << shown;
    // Taken away before the summary, which stands on a line of its own.
    EXPECT_NE(shown.find("\r\033[Kvedrolux-host: frames delivered 150, handled 150"),
              std::string::npos)
        << shown;

    testsupport::HostRun run = testsupport::RunHost({"--frames", "150"}, plain);
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(testsupport::CountLines(run.log, ""), 1) << run.log;
    EXPECT_EQ(run.log.rfind("vedrolux-host: frames delivered 150, handled 150", 0), 0u) << run.log;
    EXPECT_EQ(testsupport::ReadFile(dir.File("stdout")), run.console);
    EXPECT_EQ(testsupport::CountLines(run.console, "FrameNumber "), 146);

    // A short run shows nothing on the terminal but the summary.
    const std::string brief =
        RunOnTerminal({"--frames", "100"}, onTerminal, dir.File("stdout"), &status);
    ASSERT_EQ(status, 0) << brief;
    EXPECT_EQ(brief.find("elapsed"), std::string::npos) << brief;

    // A quiet run shows the summary alone, on a terminal too.
    const std::string quiet =
        RunOnTerminal({"--frames", "150", "--quiet"}, onTerminal, dir.File("stdout"), &status);
    ASSERT_EQ(status, 0) << quiet;
    EXPECT_EQ(quiet.rfind("vedrolux-host: frames delivered 150, handled 150", 0), 0u) << quiet;
    EXPECT_EQ(testsupport::CountLines(quiet, "vedrolux-host: "), 1) << quiet;
}

}  // namespace
