/*
 * Formats in two passes: Plain looks through the whole format first, and only then does
 * FormatConsoleText take arguments, itself or through vsnprintf.
 */
#include "host/ConsoleText.h"

#include <cstdio>

namespace host {

namespace {

// Every conversion is one FormatConsoleText makes itself.
bool Plain(const char* format) {
    for (const char* c = format; *c != '\0'; ++c) {
        if (*c != '%') continue;
        // A lone '%' at the end meets the terminator here and is rejected, so the loop never steps
        // past it.
        switch (*++c) {
            case 'd':
            case 'i':
            case 'u':
            case 'x':
            case 'X':
            case '%':
                break;
            default:
                return false;
        }
    }
    return true;
}

}  // namespace

void FormatConsoleText(char* text, size_t size, const char* format, va_list args) {
    // Decided before the first va_arg, as arguments already taken could not be given to vsnprintf.
    if (!Plain(format)) {
        if (std::vsnprintf(text, size, format, args) < 0) text[0] = '\0';
        return;
    }
    const size_t last = size - 1;
    size_t at = 0;
    for (const char* c = format; *c != '\0'; ++c) {
        if (*c != '%') {
            if (at < last) text[at++] = *c;
            continue;
        }
        ++c;
        if (*c == '%') {
            if (at < last) text[at++] = '%';
            continue;
        }
        // The digits backwards.
        char digits[16];
        int count = 0;
        if (*c == 'd' || *c == 'i') {
            const int value = va_arg(args, int);
            // Negated as unsigned, because the lowest int has no positive counterpart.
            unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value)
                                           : static_cast<unsigned>(value);
            // The body runs before the test, so 0 still gives one digit.
            do {
                digits[count++] = static_cast<char>('0' + magnitude % 10);
            } while ((magnitude /= 10) != 0);
            if (value < 0) digits[count++] = '-';
        } else {
            unsigned value = va_arg(args, unsigned);
            const unsigned base = *c == 'u' ? 10 : 16;
            const char* const symbols = *c == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
            do {
                digits[count++] = symbols[value % base];
            } while ((value /= base) != 0);
        }
        while (count > 0 && at < last) text[at++] = digits[--count];
    }
    // `at` never exceeds `last`, which leaves room for the terminator.
    text[at] = '\0';
}

}  // namespace host
