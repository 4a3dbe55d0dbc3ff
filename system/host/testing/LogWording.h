// Test control of the system log: every entry's text rewritten before the
// console sees it, as if the object had logged other words. What the host
// counts must not change with the words.
#ifndef VEDROLUX_HOST_TESTING_LOGWORDING_H
#define VEDROLUX_HOST_TESTING_LOGWORDING_H

#include <string>

namespace host {

// `reword` gives the text to log in place of `text` (cut to the platform's
// limit); null logs the object's own words, as the host's reset leaves it.
// Built into the test controls (host/testing/LogWording.cpp).
void SetLogWording(std::string (*reword)(int level, const char* text));

}  // namespace host

#endif
