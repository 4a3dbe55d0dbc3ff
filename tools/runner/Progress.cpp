/*
 * Keeps one status line on a terminal while other text passes around it. Print and Log erase the
 * drawn line, write their text, then let DrawWhenDue put the line back; Frame counts a frame and
 * asks for the same drawing. shown_ tells whether the line is on screen now, active_ whether it
 * may be drawn at all, and after Finish neither holds.
 */
#include "tools/runner/Progress.h"

#include <chrono>
#include <cmath>
#include <cstring>

namespace runner {

ProgressTerminal StandardTerminal() {
    ProgressTerminal terminal;
    terminal.now = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    return terminal;
}

Progress::Progress(int64_t total, bool totalKnown, bool shown, ProgressTerminal terminal)
    : active_(total > PROGRESS_MIN_FRAMES && shown),
      total_(total),
      totalKnown_(totalKnown),
      terminal_(std::move(terminal)) {
    // Without a terminal the clock is never read: the line costs nothing.
    if (active_) begun_ = terminal_.now();
}

void Progress::Print(const char* text) {
    Erase();
    std::fputs(text, terminal_.console);
    std::fflush(terminal_.console);
    const size_t length = std::strlen(text);
    // Empty text keeps the flag: "abc" and then "" is still mid-line, and a drawing there would
    // wipe the object's text.
    if (length > 0) consoleAtLineStart_ = text[length - 1] == '\n';
    DrawWhenDue();
}

void Progress::Log(const char* line) {
    Erase();
    std::fputs(line, terminal_.line);
    std::fflush(terminal_.line);
    DrawWhenDue();
}

void Progress::Frame() {
    if (!active_) return;
    // The rate is timed from here, not from begun_, so the time before the first frame does not
    // lower it.
    if (done_++ == 0) firstFrame_ = terminal_.now();
    DrawWhenDue();
}

void Progress::Finish() {
    Erase();
    active_ = false;
}

void Progress::Erase() {
    if (!shown_) return;
    std::fputs("\r\033[K", terminal_.line);
    std::fflush(terminal_.line);
    shown_ = false;
}

void Progress::DrawWhenDue() {
    if (!active_ || done_ == 0 || !consoleAtLineStart_) return;
    const double now = terminal_.now();
    // The first drawing passes unthrottled, as drawn_ holds no time yet.
    if (draws_ > 0 && now - drawn_ < PROGRESS_REDRAW_SECONDS) return;
    Draw(now);
}

void Progress::Draw(double now) {
    std::string text = "\r\033[Kvedrolux-host: frame " + std::to_string(done_);
    if (totalKnown_) text += " of " + std::to_string(total_);
    const double rate = FrameRate(done_, now - firstFrame_);
    if (rate > 0) {
        char figure[48];
        std::snprintf(figure, sizeof figure, ", %.1f frames/s", rate);
        text += figure;
    }
    text += ", " + ClockText(now - begun_) + " elapsed";
    // 11 frames, the last 2 s after the first, make 5 a second; of 111 in all, 100 remain: "about
    // 0:20 left".
    if (totalKnown_ && rate > 0)
        text += ", about " + ClockText(static_cast<double>(total_ - done_) / rate) + " left";
    std::fputs(text.c_str(), terminal_.line);
    std::fflush(terminal_.line);
    shown_ = true;
    drawn_ = now;
    ++draws_;
}

double FrameRate(int64_t done, double seconds) {
    // The clock starts at the first frame: the frames after it took the time.
    if (done < 2 || seconds <= 0) return 0;
    return static_cast<double>(done - 1) / seconds;
}

std::string ClockText(double seconds) {
    // Rounding comes before the split so that it carries: 59.6 becomes 60 and "1:00", not "0:60".
    const long long whole = seconds > 0 ? static_cast<long long>(std::llround(seconds)) : 0;
    char text[32];
    if (whole >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60,
                      whole % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    return text;
}

}  // namespace runner
