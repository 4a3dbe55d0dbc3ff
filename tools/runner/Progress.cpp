#include "tools/runner/Progress.h"

#include <cstdio>
#include <cstring>

namespace {

// Redrawn at most this often: a terminal is slower than the frames.
const std::chrono::milliseconds REDRAW_EVERY(200);

}  // namespace

Progress::Progress(int64_t total, bool terminal)
    : active_(total > PROGRESS_MIN_FRAMES && terminal), total_(total) {}

void Progress::Print(const char* text) {
    Erase();
    std::fputs(text, stdout);
    std::fflush(stdout);
    const size_t length = std::strlen(text);
    if (length > 0) consoleAtLineStart_ = text[length - 1] == '\n';
    if (active_ && done_ > 0) Draw();
}

void Progress::Log(const char* line) {
    Erase();
    std::fputs(line, stderr);
    std::fflush(stderr);
    if (active_ && done_ > 0) Draw();
}

void Progress::Frame() {
    if (!active_) return;
    const auto now = std::chrono::steady_clock::now();
    if (done_++ == 0) start_ = now;
    if (done_ == total_ || now - drawn_ >= REDRAW_EVERY) {
        drawn_ = now;
        Draw();
    }
}

void Progress::Finish() {
    Erase();
    active_ = false;
}

void Progress::Erase() {
    if (!shown_) return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    shown_ = false;
}

void Progress::Draw() {
    if (!consoleAtLineStart_) return;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    std::fprintf(stderr, "\r\033[Kvedrolux-host: frame %lld of %lld", static_cast<long long>(done_),
                 static_cast<long long>(total_));
    const double rate = FrameRate(done_, seconds);
    if (rate > 0) std::fprintf(stderr, ", %.1f frames/s", rate);
    std::fflush(stderr);
    shown_ = true;
}

double FrameRate(int64_t done, double seconds) {
    // The clock starts at the first frame: the frames after it took the time.
    if (done < 2 || seconds <= 0) return 0;
    return static_cast<double>(done - 1) / seconds;
}
