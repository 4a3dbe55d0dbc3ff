// The progress line, on a terminal and a clock the test holds: its rate,
// its times, its throttle of ten drawings a second whatever the object
// prints, and nothing at all, not even a look at the clock, without a
// terminal.
#include "tools/runner/Progress.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

TEST(ProgressRate, CountsTheFramesAfterTheFirstOverTheTimeSinceIt) {
    const struct {
        int64_t done;
        double seconds;
        double rate;
    } rows[] = {
        {0, 0.0, 0.0}, {1, 0.0, 0.0}, {1, 0.0000001, 0.0},  // the first alone
        {2, 0.0, 0.0}, {2, 0.5, 2.0}, {11, 1.0, 10.0},     {101, 0.25, 400.0}, {150, 2.0, 74.5},
    };
    for (const auto& row : rows)
        EXPECT_DOUBLE_EQ(runner::FrameRate(row.done, row.seconds), row.rate)
            << row.done << " frames in " << row.seconds << " s";
}

TEST(ProgressClockText, ShowsMinutesAndSecondsAndHoursPastAnHour) {
    const struct {
        double seconds;
        const char* text;
    } rows[] = {{0, "0:00"},       {0.4, "0:00"},         {0.6, "0:01"},   {59.4, "0:59"},
                {60, "1:00"},      {754, "12:34"},        {3599, "59:59"}, {3600, "1:00:00"},
                {3723, "1:02:03"}, {360000, "100:00:00"}, {-3, "0:00"}};
    for (const auto& row : rows) EXPECT_EQ(runner::ClockText(row.seconds), row.text) << row.seconds;
}

// A terminal in memory and a clock that moves only when told.
class FakeTerminal {
  public:
    FakeTerminal() {
        line_ = open_memstream(&lineText_, &lineSize_);
        console_ = open_memstream(&consoleText_, &consoleSize_);
    }
    ~FakeTerminal() {
        std::fclose(line_);
        std::fclose(console_);
        std::free(lineText_);
        std::free(consoleText_);
    }
    runner::ProgressTerminal Terminal() {
        runner::ProgressTerminal terminal;
        terminal.line = line_;
        terminal.console = console_;
        terminal.now = [this] {
            ++reads_;
            return seconds_;
        };
        return terminal;
    }
    void Advance(double seconds) { seconds_ += seconds; }
    std::string Line() {
        std::fflush(line_);
        return std::string(lineText_, lineSize_);
    }
    std::string Console() {
        std::fflush(console_);
        return std::string(consoleText_, consoleSize_);
    }
    int reads_ = 0;

  private:
    double seconds_ = 1000;
    FILE* line_;
    FILE* console_;
    char* lineText_ = nullptr;
    char* consoleText_ = nullptr;
    size_t lineSize_ = 0, consoleSize_ = 0;
};

// What the terminal shows last: the text after the last "\r\033[K".
std::string LastDrawn(const std::string& shown) {
    const size_t at = shown.rfind("\r\033[K");
    return at == std::string::npos ? shown : shown.substr(at + 4);
}

// 3000 frames a millisecond apart, each with a tag line: 3 s of frames give
// at most 31 drawings, not one a line.
TEST(Progress, DrawsAtMostTenTimesASecondWhateverTheObjectPrints) {
    FakeTerminal terminal;
    runner::Progress progress(3000, true, true, terminal.Terminal());
    ASSERT_TRUE(progress.Active());
    std::string console;
    for (int frame = 1; frame <= 3000; ++frame) {
        terminal.Advance(0.001);
        progress.Frame();
        const std::string line = "FrameNumber " + std::to_string(frame) + "\n";
        progress.Print(line.c_str());
        console += line;
    }
    EXPECT_GE(progress.Draws(), 29);
    EXPECT_LE(progress.Draws(), 31);
    progress.Finish();
    // The object's text is its own, and the line was taken away at the end.
    EXPECT_EQ(terminal.Console(), console);
    const std::string shown = terminal.Line();
    EXPECT_EQ(shown.substr(shown.size() - 4), "\r\033[K");
}

TEST(Progress, ShowsTheRateTheElapsedTimeAndTheTimeLeft) {
    FakeTerminal terminal;
    runner::Progress progress(1000, true, true, terminal.Terminal());
    terminal.Advance(2);  // the boot before the first frame
    progress.Frame();
    EXPECT_EQ(LastDrawn(terminal.Line()), "vedrolux-host: frame 1 of 1000, 0:02 elapsed");
    for (int frame = 2; frame <= 41; ++frame) {
        terminal.Advance(0.125);
        progress.Frame();
    }
    // 40 frames in 5 s after the first: 8 a second, 959 left take 2 minutes.
    EXPECT_EQ(LastDrawn(terminal.Line()),
              "vedrolux-host: frame 41 of 1000, 8.0 frames/s, 0:07 elapsed, about 2:00 left");
    EXPECT_EQ(progress.Draws(), 41);
}

// A script timed by the clock knows only a bound: no total, no time left.
TEST(Progress, SaysNoTotalOrTimeLeftWhereTheTotalIsNotKnown) {
    FakeTerminal terminal;
    runner::Progress progress(1000, false, true, terminal.Terminal());
    progress.Frame();
    terminal.Advance(1);
    progress.Frame();
    EXPECT_EQ(LastDrawn(terminal.Line()), "vedrolux-host: frame 2, 1.0 frames/s, 0:01 elapsed");
}

// Text that ends mid-line would be broken by the line: it waits for the
// line's end, then comes back at the next frame due.
TEST(Progress, WaitsForTheConsolesLineToEnd) {
    FakeTerminal terminal;
    runner::Progress progress(1000, true, true, terminal.Terminal());
    progress.Frame();
    const int64_t before = progress.Draws();
    progress.Print("SAVE LAYER_H.BMP ... ");
    terminal.Advance(1);
    progress.Frame();
    EXPECT_EQ(progress.Draws(), before);
    progress.Print("DONE\n");
    EXPECT_EQ(progress.Draws(), before + 1);
    EXPECT_EQ(terminal.Console(), "SAVE LAYER_H.BMP ... DONE\n");
}

TEST(Progress, CostsNothingWithoutATerminalOrOnAShortRun) {
    const struct {
        int64_t total;
        bool shown;
    } rows[] = {{3000, false}, {100, true}, {0, true}};
    for (const auto& row : rows) {
        FakeTerminal terminal;
        runner::Progress progress(row.total, true, row.shown, terminal.Terminal());
        EXPECT_FALSE(progress.Active());
        for (int frame = 0; frame < 200; ++frame) {
            terminal.Advance(1);
            progress.Frame();
        }
        progress.Finish();
        EXPECT_EQ(progress.Draws(), 0);
        EXPECT_EQ(terminal.reads_, 0) << "the clock was read";
        EXPECT_EQ(terminal.Line(), "");
    }
}

}  // namespace
