// Text in the JSON frame log: escaped so that every line stays valid JSON.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "follow/FrameLog.h"

namespace {

TEST(JsonText, EscapedSoThatEveryLineStaysValid) {
    struct Row {
        const char* name;
        std::string text, json;
    };
    // The stray byte's literal is split because \xff would otherwise take the b as another hex
    // digit.
    const Row rows[] = {
        {"plain", "LAYER_H.BMP", "\"LAYER_H.BMP\""},
        {"quote and backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
        {"control characters", std::string("a\nb\x01", 4), "\"a\\u000ab\\u0001\""},
        {"UTF-8 kept", "gr\xc3\xbc\xc3\x9f", "\"gr\xc3\xbc\xc3\x9f\""},
        {"a stray byte",
         "a\xff"
         "b",
         "\"a\\ufffdb\""},
        {"an overlong form", "\xc0\xaf", "\"\\ufffd\\ufffd\""},
        {"a cut sequence", "\xe2\x82", "\"\\ufffd\\ufffd\""},
    };
    for (const Row& row : rows) EXPECT_EQ(follow::JsonString(row.text), row.json) << row.name;
}

}  // namespace
