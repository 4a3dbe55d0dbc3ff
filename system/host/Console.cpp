#include "host/Console.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>

#include "host/ConsoleText.h"
#include "host/Outcomes.h"
#include "host/System.h"
#include "platform/Console.h"

namespace host {

std::string Console::TakeConsole() {
    std::string text;
    text.swap(console_);
    return text;
}

std::string Console::TakeLog() {
    std::string text;
    text.swap(log_);
    return text;
}

void Console::Print(const char* text) {
    if (echo_) {
        // Standard output may be a full file system or a device: the first
        // failure's reason is kept for the run's end to tell.
        if ((std::fputs(text, stdout) < 0 || std::fflush(stdout) != 0) && outputError_ == 0)
            outputError_ = errno;
    }
    if (capture_) console_ += text;
    for (auto& listener : consoleListeners_) listener(text);
}

void Console::Log(const char* line) {
    if (echo_) {
        std::fputs(line, stderr);
        std::fflush(stderr);
    }
    if (capture_) log_ += line;
    for (auto& listener : logListeners_) listener(line);
}

}  // namespace host

namespace {

// The text as the platform prints it: at most 243 characters.
void Format(char (&text)[CONSOLE_TEXT_LIMIT + 1], const char* format, va_list args) {
    host::FormatConsoleText(text, sizeof text, format, args);
}

}  // namespace

int SysPrint(const char* format, ...) {
    char text[CONSOLE_TEXT_LIMIT + 1];
    va_list args;
    va_start(args, format);
    Format(text, format, args);
    va_end(args);
    host::Current().Console().Print(text);
    return 0;
}

void SysLog(int level, const char* format, ...) {
    char text[CONSOLE_TEXT_LIMIT + 1];
    va_list args;
    va_start(args, format);
    Format(text, format, args);
    va_end(args);
    // A test's other words, in place of the object's.
    const host::Console::Rewording rewording = host::Current().Console().GetRewording();
    if (rewording != nullptr)
        std::snprintf(text, sizeof text, "%s", rewording(level, text).c_str());
    host::SystemLogged(level, text);
    // No system logger on the host: the platform's fallback form.
    char line[CONSOLE_TEXT_LIMIT + 64];
    std::snprintf(line, sizeof line, "[oid:%08x,prio:%ld] %s\n",
                  static_cast<unsigned>(host::Current().Running()), static_cast<long>(level), text);
    host::Current().Console().Log(line);
}
