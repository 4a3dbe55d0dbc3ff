// The console's text is what the C library's vsnprintf makes of the format
// and its values, cut where it cuts, whether the host formats it itself or
// hands it over.
#include <gtest/gtest.h>

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "host/ConsoleText.h"

namespace {

const char FILL = '#';

// The buffer whole, past the text too: nothing may be written beyond it.
std::string Ours(size_t size, const char* format, ...) {
    std::vector<char> text(size + 8, FILL);
    va_list args;
    va_start(args, format);
    host::FormatConsoleText(text.data(), size, format, args);
    va_end(args);
    return std::string(text.begin(), text.end());
}

std::string Glibcs(size_t size, const char* format, ...) {
    std::vector<char> text(size + 8, FILL);
    va_list args;
    va_start(args, format);
    if (std::vsnprintf(text.data(), size, format, args) < 0) text[0] = '\0';
    va_end(args);
    return std::string(text.begin(), text.end());
}

// Each case formatted at every size from 1 to past its text.
#define EXPECT_AS_GLIBC(format, ...)                                                  \
    for (size_t size = 1; size < 300; ++size) {                                       \
        SCOPED_TRACE(std::string(format) + " at " + std::to_string(size));            \
        ASSERT_EQ(Ours(size, format, __VA_ARGS__), Glibcs(size, format, __VA_ARGS__)); \
    }

TEST(ConsoleText, TheFormsItMakesItselfAreTheCLibrarysToTheByte) {
    EXPECT_AS_GLIBC("FrameNumber %x FieldCounter %x ColorFreq ", 0x1234abcdu, 0xffffffffu);
    EXPECT_AS_GLIBC("%d ", 0);
    EXPECT_AS_GLIBC("%d %d %d %d", INT_MIN, INT_MAX, -1, 7);
    EXPECT_AS_GLIBC("%i|%u|%X|%%|%x|%u", -42, 0u, 0xDEADBEEFu, 0u, UINT_MAX);
    EXPECT_AS_GLIBC("%%d%%%d%%", 5);
    EXPECT_AS_GLIBC("SAVE LAYER_H.BMP ... DONE\n%s", "");
    const std::string longText(290, 'a');
    EXPECT_AS_GLIBC((longText + "%d").c_str(), 123456);
    EXPECT_AS_GLIBC((std::string(240, 'b') + "%d%x%u").c_str(), -98765, 0xabcdefu, 4000000000u);
}

TEST(ConsoleText, OtherFormsAreTheCLibrarysToo) {
    EXPECT_AS_GLIBC("%s and %c", "words", 'c');
    EXPECT_AS_GLIBC("%5d|%-4x|%08X|%+d", 42, 0xau, 0xbu, 3);
    EXPECT_AS_GLIBC("%ld %lu %lld", -5L, 6UL, -7LL);
    EXPECT_AS_GLIBC("%.3s|%*d", "truncated", 6, 9);
    EXPECT_AS_GLIBC("%s", "a lone per cent at the end %");
}

TEST(ConsoleText, EmptyAndLiteralTexts) {
    for (const char* text : {"", "\n", "no conversion at all, only words\n"}) {
        for (size_t size = 1; size < 40; ++size) {
            SCOPED_TRACE(std::string(text) + " at " + std::to_string(size));
            ASSERT_EQ(Ours(size, "%s", text), Glibcs(size, "%s", text));
            ASSERT_EQ(Ours(size, text, 0), Glibcs(size, text, 0));
        }
    }
}

}  // namespace
