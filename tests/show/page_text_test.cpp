// Text and bytes on the report page: HTML escaping and base64.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "show/PageText.h"

namespace {

TEST(PageText, HtmlEscapingAndBase64) {
    // An ampersand the escaping itself writes must not be escaped again.
    EXPECT_EQ(show::HtmlEscape("a<b>&\"c'd"), "a&lt;b&gt;&amp;&quot;c&#39;d");
    // Lengths 0 to 6 meet each remainder of three: one byte over pads with two signs, two with
    // one.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& v : vectors) {
        const std::string text = v.first;
        EXPECT_EQ(show::Base64(std::vector<uint8_t>(text.begin(), text.end())), v.second) << text;
    }
    // Sextets 63, 63, 56, 0: high bytes stay unsigned and a zero byte doesn't end the input.
    EXPECT_EQ(show::Base64({0xff, 0xfe, 0x00}), "//4A");
}

}  // namespace
