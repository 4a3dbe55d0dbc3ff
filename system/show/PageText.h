// Text for a self-contained page: HTML escaping and base64 for data: URIs.
#ifndef VEDROLUX_SHOW_PAGETEXT_H
#define VEDROLUX_SHOW_PAGETEXT_H

#include <cstdint>
#include <string>
#include <vector>

namespace show {

// & < > " and ' as character references: safe in text and in quoted
// attribute values.
std::string HtmlEscape(const std::string& text);
// The word as a POSIX shell reads it back: as it is when it holds only
// characters no shell treats specially, else in single quotes.
std::string ShellWord(const std::string& word);

// Standard base64 with padding.
std::string Base64(const std::vector<uint8_t>& bytes);

}  // namespace show

#endif
