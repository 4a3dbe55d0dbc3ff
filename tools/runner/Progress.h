// A long run's progress on a terminal: frames done and frames per second,
// redrawn in place on standard error. Nothing at all when standard error is
// not a terminal or the run is short.
#ifndef VEDROLUX_TOOLS_RUNNER_PROGRESS_H
#define VEDROLUX_TOOLS_RUNNER_PROGRESS_H

#include <chrono>
#include <cstdint>

// Runs of more frames than this show their progress.
const int64_t PROGRESS_MIN_FRAMES = 100;

// Frames per second of a run that has delivered `done` frames `seconds`
// after its first; 0 until a second frame came.
double FrameRate(int64_t done, double seconds);

class Progress {
  public:
    // `total`: the frames the run is to deliver; `terminal`: standard error
    // is a terminal the line may be drawn on.
    Progress(int64_t total, bool terminal);
    bool Active() const { return active_; }

    // While active the console's echo comes through here: the progress line
    // is taken away before the object's text and drawn again after it, so
    // the text stays exactly the object's own.
    void Print(const char* text);
    void Log(const char* line);
    // A frame was delivered.
    void Frame();
    // Takes the line away for good.
    void Finish();

  private:
    void Erase();
    void Draw();

    bool active_;
    int64_t total_;
    int64_t done_ = 0;
    bool shown_ = false;
    // Console text that ended mid-line would be broken by the line.
    bool consoleAtLineStart_ = true;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point drawn_;
};

#endif
