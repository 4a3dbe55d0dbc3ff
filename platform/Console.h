// Console print and system log.
#ifndef VEDROLUX_PLATFORM_CONSOLE_H
#define VEDROLUX_PLATFORM_CONSOLE_H

// Both cut the formatted text to 243 characters.
const int CONSOLE_TEXT_LIMIT = 243;

// The text goes to the console unchanged.
int SysPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
// One line in the system log; level 1 is an error.
void SysLog(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));

#endif
