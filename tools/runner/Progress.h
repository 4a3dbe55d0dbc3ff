// A long run's progress on a terminal: frames done, frames per second, the
// time since the run began and, where the total is known, an estimate of
// the time left, redrawn in place on standard error at most ten times a
// second. Nothing at all when standard error is not a terminal or the run
// is short.
#ifndef VEDROLUX_TOOLS_RUNNER_PROGRESS_H
#define VEDROLUX_TOOLS_RUNNER_PROGRESS_H

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

namespace runner {

// Runs of more frames than this show their progress.
const int64_t PROGRESS_MIN_FRAMES = 100;
// The least time between two drawings of the line: ten a second at most.
const double PROGRESS_REDRAW_SECONDS = 0.1;

// Frames per second of a run that has delivered `done` frames `seconds`
// after its first; 0 until a second frame came.
double FrameRate(int64_t done, double seconds);

// "0:07", "12:34", "1:02:03": whole seconds as a clock shows them.
std::string ClockText(double seconds);

// Where the line goes and what time it is: standard error, standard output
// and the steady clock, unless a test gives its own.
struct ProgressTerminal {
    FILE* line = stderr;     // the progress line and the object's log
    FILE* console = stdout;  // the object's console
    // Seconds of a steady clock.
    std::function<double()> now;
};
ProgressTerminal StandardTerminal();

class Progress {
  public:
    // `total`: the frames the run is to deliver, `totalKnown` false when it
    // is only an upper bound (a script timed by the clock); `shown`: the line
    // may be drawn (standard error is a terminal and the run is not quiet).
    Progress(int64_t total, bool totalKnown, bool shown,
             ProgressTerminal terminal = StandardTerminal());
    bool Active() const { return active_; }

    // While active the console's echo comes through here: the progress line
    // is taken away before the object's text and drawn again after it when
    // the throttle allows (at the next frame otherwise), so the text stays
    // exactly the object's own.
    void Print(const char* text);
    void Log(const char* line);
    // A frame was delivered.
    void Frame();
    // Takes the line away for good.
    void Finish();
    // How often the line was drawn.
    int64_t Draws() const { return draws_; }

  private:
    void Erase();
    // Draws the line if the last drawing is long enough ago.
    void DrawWhenDue();
    void Draw(double now);

    bool active_;
    int64_t total_;
    bool totalKnown_;
    ProgressTerminal terminal_;
    int64_t done_ = 0;
    int64_t draws_ = 0;
    bool shown_ = false;
    // Console text that ended mid-line would be broken by the line.
    bool consoleAtLineStart_ = true;
    double begun_ = 0;
    double firstFrame_ = 0;
    double drawn_ = 0;
};

}  // namespace runner

#endif
