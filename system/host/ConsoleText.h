// The text of a console print or a log line, formatted as the C library's
// vsnprintf formats it and cut to the buffer as it cuts it.
#ifndef VEDROLUX_HOST_CONSOLETEXT_H
#define VEDROLUX_HOST_CONSOLETEXT_H

#include <cstdarg>
#include <cstddef>

namespace host {

// `size` is at least 1. The forms the object prints with most, literal text
// and %d, %i, %u, %x, %X and %% with no flag, width, precision or length,
// are formatted here, without the C library's stream set up for every call
// (a tag line is ten calls); any other format goes to vsnprintf.
void FormatConsoleText(char* text, size_t size, const char* format, va_list args);

}  // namespace host

#endif
