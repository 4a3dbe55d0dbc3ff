// Where the object's console and log go on the host: standard output and
// standard error as they come, and, while a capture is on, into strings.
#ifndef VEDROLUX_HOST_CONSOLE_H
#define VEDROLUX_HOST_CONSOLE_H

#include <string>

namespace host {

class Console {
  public:
    static Console& Instance();

    // Echo to stdout and stderr (default on).
    void SetEcho(bool echo) { echo_ = echo; }
    // Keep what is printed and logged until taken (default off).
    void SetCapture(bool capture) { capture_ = capture; }
    std::string TakeConsole();
    std::string TakeLog();

    void Print(const char* text);
    void Log(const char* line);

  private:
    Console() = default;
    bool echo_ = true;
    bool capture_ = false;
    std::string console_;
    std::string log_;
};

}  // namespace host

#endif
