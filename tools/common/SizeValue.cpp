#include "tools/common/SizeValue.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

bool ParseSize(const std::string& text, int64_t* width, int64_t* height) {
    const char* start = text.c_str();
    if (!std::isdigit(static_cast<unsigned char>(*start))) return false;
    char* end = nullptr;
    errno = 0;
    long long w = std::strtoll(start, &end, 10);
    if (errno != 0 || *end != 'x' || !std::isdigit(static_cast<unsigned char>(end[1])))
        return false;
    long long h = std::strtoll(end + 1, &end, 10);
    if (errno != 0 || *end != '\0') return false;
    *width = w;
    *height = h;
    return true;
}
