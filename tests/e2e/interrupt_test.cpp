// A run ended by a signal, in a child process: the first SIGINT or SIGTERM,
// or the SIGPIPE of a standard output closed by its reader, ends it after
// the frame in hand with the summary, a whole frame log and a report of
// what ran; a second ends it at once without a partial file; a
// killed run's frame log holds whole lines only.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/Json.h"
#include "tests/e2e/SummaryLine.h"
#include "tests/support/Emulator.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

namespace {

using testsupport::Lines;
using testsupport::ListFiles;
using testsupport::ReadFile;
using testsupport::ScratchDir;

const std::string OLD_REPORT = "<!DOCTYPE html><p>an earlier report</p>\n";

// Far more frames than a test waits for.
const char* const ENDLESS = "1000000";

class Child {
  public:
    // Starts the runner in `directory`, standard error into `err`, standard
    // output into `output` (a pipe's end; -1: /dev/null).
    Child(const std::vector<std::string>& args, const std::string& directory, int output = -1)
        : dir_(directory) {
        pid_ = fork();
        if (pid_ == 0) {
            const int in = open("/dev/null", O_RDONLY);
            const int out = output >= 0 ? output : open("/dev/null", O_WRONLY);
            const int err =
                open((directory + "/stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (in < 0 || out < 0 || err < 0 || chdir(directory.c_str()) != 0) _exit(126);
            dup2(in, 0);
            dup2(out, 1);
            dup2(err, 2);
            testsupport::ExecProgram(VEDROLUX_HOST_PATH, args);
            _exit(127);
        }
    }
    ~Child() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    // Waits until `path` holds at least `lines` lines while the child runs,
    // at most 60 s.
    bool WaitForLines(const std::string& path, int lines) {
        for (int i = 0; i < 6000 && !Reaped(); ++i) {
            if (testsupport::CountLines(ReadFile(path), "") >= lines) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ADD_FAILURE() << "the run ended or took too long:\n" << Log();
        return false;
    }
    // Waits until `ready` holds while the child runs, at most 60 s; false
    // when the run ended first.
    bool WaitUntil(const std::function<bool()>& ready) {
        for (int i = 0; i < 6000 && !Reaped(); ++i) {
            if (ready()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // Sent to a child not yet reaped (a zombie, at worst, which ignores it).
    void Signal(int signal) const { kill(pid_, signal); }
    // The wait status, at most 60 s; -1 when it did not end.
    int Wait() {
        for (int i = 0; i < 6000 && !Reaped(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return reaped_ ? raw_ : -1;
    }
    std::string Log() const { return ReadFile(dir_ + "/stderr"); }

  private:
    bool Reaped() {
        if (!reaped_ && waitpid(pid_, &raw_, WNOHANG) == pid_) reaped_ = true;
        return reaped_;
    }
    std::string dir_;
    pid_t pid_ = -1;
    bool reaped_ = false;
    int raw_ = 0;
};

// Every line ends with a line end and is one JSON object, the first the
// header, then the frames, and the summary, if there is one, last; returns
// how many frame lines there are.
int CheckWholeLines(const std::string& log, bool* summarised = nullptr) {
    EXPECT_TRUE(log.empty() || log.back() == '\n')
        << log.substr(log.size() > 400 ? log.size() - 400 : 0);
    int frames = 0;
    const std::vector<std::string> lines = Lines(log);
    bool summary = false;
    for (const std::string& line : lines) {
        testjson::Value value;
        EXPECT_TRUE(testjson::Parse(line, &value)) << line;
        EXPECT_FALSE(summary) << "a line after the summary: " << line;
        if (&line == &lines.front()) {
            EXPECT_EQ(value.at("vedrolux").get<std::string>(), "frame log") << line;
        } else if (value.contains("delivery")) {
            ++frames;
            EXPECT_EQ(value.at("delivery").get<long long>(), frames) << line;
        } else {
            EXPECT_EQ(value.at("vedrolux").get<std::string>(), "summary") << line;
            summary = true;
        }
    }
    if (summarised != nullptr) *summarised = summary;
    return frames;
}

struct FirstSignal {
    const char* name;
    int signal;
    int status;
    // SIGPIPE comes of itself once the reader of the standard output is gone
    // (`| head -9`); the others are sent.
    bool closeOutput;
    // The frames the run has delivered at least by then.
    int frames;
};

const FirstSignal FIRST[] = {{"SIGINT", SIGINT, 130, false, 20},
                             {"SIGTERM", SIGTERM, 143, false, 20},
                             {"SIGPIPE", SIGPIPE, 141, true, 6}};

class Interrupted : public ::testing::TestWithParam<FirstSignal> {};

TEST_P(Interrupted, EndsAfterTheFrameInHandWithSummaryLogAndReport) {
    const FirstSignal& c = GetParam();
    ScratchDir dir;
    {
        FILE* file = std::fopen(dir.File("run.html").c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs(OLD_REPORT.c_str(), file);
        std::fclose(file);
    }
    const std::vector<std::string> args = {"--frames",     ENDLESS,    "--frame-log",
                                           "frames.jsonl", "--report", "run.html"};
    int raw;
    if (c.closeOutput) {
        int pipeEnds[2];
        // Neither end stays open in the runner but its standard output.
        ASSERT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);
        Child child(args, dir.Path(), pipeEnds[1]);
        close(pipeEnds[1]);
        // Nine lines read (the seven SAVE lines, two tag lines), then the reader goes.
        std::string read;
        char buffer[256];
        ssize_t got;
        while (testsupport::CountLines(read, "") < 9 &&
               (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0)
            read.append(buffer, static_cast<size_t>(got));
        close(pipeEnds[0]);
        ASSERT_GE(testsupport::CountLines(read, ""), 9) << read;
        raw = child.Wait();
    } else {
        Child child(args, dir.Path());
        // Lines reach the file while the run goes on: the log is flushed a line at a time.
        // The header and 20 frames.
        ASSERT_TRUE(child.WaitForLines(dir.File("frames.jsonl"), 21));
        child.Signal(c.signal);
        raw = child.Wait();
    }
    ASSERT_TRUE(WIFEXITED(raw)) << raw;
    EXPECT_EQ(WEXITSTATUS(raw), c.status);

    const std::vector<std::string> log = Lines(ReadFile(dir.File("stderr")));
    ASSERT_EQ(log.size(), 2u) << ReadFile(dir.File("stderr"));
    bool summarised = false;
    const int frames = CheckWholeLines(ReadFile(dir.File("frames.jsonl")), &summarised);
    EXPECT_TRUE(summarised);
    EXPECT_GE(frames, c.frames);
    // The frame log ends with the summary, the status and the signal.
    testsupport::ExpectSummaryLogLine(Lines(ReadFile(dir.File("frames.jsonl"))).back(), log[1],
                                      c.status, c.name);
    const std::string n = std::to_string(frames);
    EXPECT_EQ(log[0], std::string("vedrolux-host: interrupted by ") + c.name + ": stopped after " +
                          n + " of " + ENDLESS + " frames");
    // Every delivered frame was handled and answered: stop and destroy ran
    // on an object that had finished its frame.
    EXPECT_EQ(log[1].rfind("vedrolux-host: frames delivered " + n + ", handled " + n +
                               ", acknowledged " + n +
                               ", files on the medium 14, files failed 0, "
                               "regions alive 0, blocks refused 0",
                           0),
              0u)
        << log[1];

    const std::string page = ReadFile(dir.File("run.html"));
    ASSERT_GT(page.size(), 8u);
    EXPECT_EQ(page.substr(page.size() - 8), "</html>\n");
    EXPECT_NE(page.find("frames delivered " + n + ","), std::string::npos);
    // The page says the run was interrupted, and by what.
    EXPECT_NE(page.find("<p class=\"interrupted\">interrupted by " + std::string(c.name) +
                        ": stopped after " + n + " of " + ENDLESS + " frames: "),
              std::string::npos);
    EXPECT_EQ(ListFiles(dir.Path()),
              (std::vector<std::string>{"frames.jsonl", "run.html", "stderr"}));
}

INSTANTIATE_TEST_SUITE_P(Signals, Interrupted, ::testing::ValuesIn(FIRST),
                         [](const ::testing::TestParamInfo<FirstSignal>& info) {
                             return std::string(info.param.name);
                         });

// The second signal while the report is being made: the process ends at
// once, and the report is the old one or the whole new one, never a part.
TEST(InterruptedTwice, EndsAtOnceLeavingNoPartialFile) {
    ScratchDir dir;
    {
        FILE* file = std::fopen(dir.File("run.html").c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs(OLD_REPORT.c_str(), file);
        std::fclose(file);
    }
    Child child({"--frames", "999999", "--frame-log", "frames.jsonl", "--report", "run.html",
                 "--record", "rec"},
                dir.Path());
    ASSERT_TRUE(child.WaitForLines(dir.File("frames.jsonl"), 1 + 50));
    child.Signal(SIGINT);
    child.Signal(SIGTERM);
    const int raw = child.Wait();
    ASSERT_TRUE(WIFEXITED(raw)) << raw;
    const int status = WEXITSTATUS(raw);
    // 143 if the second came in time, with its one line; 130 if the first
    // had ended the run.
    EXPECT_TRUE(status == 143 || status == 130) << status;
    EXPECT_EQ(testsupport::CountLines(child.Log(), "interrupted again"), status == 143 ? 1 : 0)
        << child.Log();
    if (status == 143) {
        EXPECT_EQ(Lines(child.Log()).back(),
                  "vedrolux-host: interrupted again by SIGTERM: ended at once");
    }

    const std::string page = ReadFile(dir.File("run.html"));
    const bool whole = page.size() > 8 && page.substr(page.size() - 8) == "</html>\n";
    EXPECT_TRUE(page == OLD_REPORT || whole) << page.size();
    const int frames = CheckWholeLines(ReadFile(dir.File("frames.jsonl")));
    // Every recorded frame is whole: the file being written went with the process.
    const std::vector<std::string> recorded = ListFiles(dir.File("rec"));
    EXPECT_GE(recorded.size(), static_cast<size_t>(frames) - 1);
    for (const std::string& name : recorded)
        EXPECT_EQ(ReadFile(dir.File("rec/" + name)).size(),
                  ReadFile(dir.File("rec/" + recorded[0])).size())
            << name;
    EXPECT_EQ(ListFiles(dir.Path()),
              (std::vector<std::string>{"frames.jsonl", "run.html", "stderr"}));
}

// A first signal at a late stage of a run of one large frame: while the
// object handles it (its first file made), or once the summary is said
// (the report and the frame log still being written). Until the run's end
// is told the signal is said everywhere alike: the line, the report, the
// frame log's signal and status; after that, nowhere, and the status is 0.
struct LateSignal {
    const char* name;
    // The stage: the object handling the frame (it may end before the
    // signal lands, so the signal may or may not be said there, but never
    // half of it), or the summary said (never said).
    bool handling;
};

class InterruptedLate : public ::testing::TestWithParam<LateSignal> {};

TEST_P(InterruptedLate, IsSaidEverywhereAlikeOrNowhere) {
    const LateSignal& c = GetParam();
    ScratchDir dir;
    Child child({"--size", "2048x2048", "--frames", "1", "--medium", "M", "--report", "r.html",
                 "--frame-log", "f.jsonl"},
                dir.Path());
    const std::string first = dir.File("M/OPEN-R/MW/DATA/P/LAYER_H.BMP");
    const bool reached = child.WaitUntil([&] {
        return c.handling ? testsupport::FileExists(first)
                          : testsupport::CountLines(child.Log(), "frames delivered") > 0;
    });
    child.Signal(SIGINT);
    const int raw = child.Wait();
    ASSERT_TRUE(WIFEXITED(raw)) << raw;
    const int status = WEXITSTATUS(raw);
    const std::string log = child.Log();
    const bool said = status == 130;
    EXPECT_TRUE(said || status == 0) << status << "\n" << log;
    EXPECT_FALSE(reached && !c.handling && said) << log;
    EXPECT_EQ(testsupport::CountLines(
                  log, "vedrolux-host: interrupted by SIGINT: stopped after 1 of 1 frame"),
              said ? 1 : 0)
        << log;
    const std::vector<std::string> frameLog = Lines(ReadFile(dir.File("f.jsonl")));
    ASSERT_FALSE(frameLog.empty());
    testsupport::ExpectSummaryLogLine(frameLog.back(), testsupport::SummaryLineOf(log), status,
                                      said ? "SIGINT" : "");
    const std::string page = ReadFile(dir.File("r.html"));
    EXPECT_EQ(page.find("<p class=\"interrupted\">interrupted by SIGINT: stopped after 1 of 1 "
                        "frame: ") != std::string::npos,
              said);
    EXPECT_EQ(page.find("class=\"interrupted\"") != std::string::npos, said);
}

INSTANTIATE_TEST_SUITE_P(Stages, InterruptedLate,
                         ::testing::Values(LateSignal{"while_the_frame_is_handled", true},
                                           LateSignal{"once_the_summary_is_said", false}),
                         [](const ::testing::TestParamInfo<LateSignal>& info) {
                             return std::string(info.param.name);
                         });

// SIGKILL cannot be caught; the frame log still holds whole lines, but for
// a last one that the kernel cut short: it copies a write into the file a
// page at a time and stops between pages for a fatal signal, so a line that
// crosses a page's end can be cut there, and only there.
TEST(Killed, LeavesAFrameLogOfWholeLines) {
    ScratchDir dir;
    Child child({"--frames", ENDLESS, "--frame-log", "frames.jsonl"}, dir.Path());
    ASSERT_TRUE(child.WaitForLines(dir.File("frames.jsonl"), 1 + 37));
    child.Signal(SIGKILL);
    const int raw = child.Wait();
    ASSERT_TRUE(WIFSIGNALED(raw)) << raw;
    std::string log = ReadFile(dir.File("frames.jsonl"));
    if (!log.empty() && log.back() != '\n') {
        const size_t PAGE = 4096;
        EXPECT_EQ(log.size() % PAGE, 0u) << "a line cut short elsewhere than at a page's end";
        log.erase(log.rfind('\n') + 1);
    }
    EXPECT_GE(CheckWholeLines(log), 37);
}

}  // namespace
