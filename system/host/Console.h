// Where the object's console and log go on the host: standard output and
// standard error as they come, and, while a capture is on, into strings.
#ifndef VEDROLUX_HOST_CONSOLE_H
#define VEDROLUX_HOST_CONSOLE_H

#include <functional>
#include <string>
#include <vector>

namespace host {

class Console {
  public:
    // Echo to stdout and stderr (default on).
    void SetEcho(bool echo) { echo_ = echo; }
    // Keep what is printed and logged until taken (default off).
    void SetCapture(bool capture) { capture_ = capture; }
    std::string TakeConsole();
    std::string TakeLog();

    // Called with every printed text, and with every log line as it comes.
    void AddConsoleListener(std::function<void(const char* text)> listener) {
        consoleListeners_.push_back(std::move(listener));
    }
    void AddLogListener(std::function<void(const char* line)> listener) {
        logListeners_.push_back(std::move(listener));
    }

    void Print(const char* text);
    void Log(const char* line);
    // The errno of the first echo to standard output that failed; 0 while
    // none has.
    int OutputError() const { return outputError_; }

    // What the system log says in place of an entry's text (cut to the
    // platform's limit), or null for the object's own words: the seam of a
    // test's rewording (host/testing/LogWording.h, in the test controls).
    using Rewording = std::string (*)(int level, const char* text);
    void SetRewording(Rewording rewording) { rewording_ = rewording; }
    Rewording GetRewording() const { return rewording_; }

  private:
    std::vector<std::function<void(const char*)>> consoleListeners_;
    std::vector<std::function<void(const char*)>> logListeners_;
    bool echo_ = true;
    int outputError_ = 0;
    bool capture_ = false;
    Rewording rewording_ = nullptr;
    std::string console_;
    std::string log_;
};

}  // namespace host

#endif
