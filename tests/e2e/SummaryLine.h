// The runner's summary line and the frame log's last line, which says the
// same figures as JSON: a test reads the text's figures on its own and
// checks the JSON against them.
#ifndef VEDROLUX_TESTS_E2E_SUMMARYLINE_H
#define VEDROLUX_TESTS_E2E_SUMMARYLINE_H

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "tests/e2e/Json.h"

namespace testsupport {

// The summary line of a run's standard error: the last line that starts
// "vedrolux-host: frames delivered "; empty when there is none.
inline std::string SummaryLineOf(const std::string& log) {
    std::istringstream lines(log);
    std::string line, summary;
    while (std::getline(lines, line))
        if (line.rfind("vedrolux-host: frames delivered ", 0) == 0) summary = line;
    return summary;
}

// Checks that `json` (the frame log's last line) gives every figure of the
// summary line `text`, with `status` and the signal named `signal` (empty:
// none).
inline void ExpectSummaryLogLine(const std::string& json, const std::string& text, int status,
                                 const std::string& signal) {
    SCOPED_TRACE("summary: " + text + "\nits log line: " + json);
    testjson::Value value;
    ASSERT_TRUE(testjson::Parse(json, &value));
    long long delivered, handled, acknowledged, files, failed, alive, refused, lost;
    long long before = 0, held = 0, leaked = 0, seconds, milliseconds;
    char rest[200] = "", middle[200] = "";
    ASSERT_EQ(std::sscanf(text.c_str(),
                          "vedrolux-host: frames delivered %lld, handled %lld, acknowledged %lld, "
                          "files on the medium %lld%199[^\n]",
                          &delivered, &handled, &acknowledged, &files, middle),
              5);
    std::string after = middle;
    if (after.rfind(" (and", 0) == 0) {
        ASSERT_EQ(std::sscanf(after.c_str(), " (and %lld from before)", &before), 1);
        after = after.substr(after.find(')') + 1);
    }
    ASSERT_EQ(std::sscanf(after.c_str(), ", files failed %lld, regions alive %lld%199[^\n]",
                          &failed, &alive, rest),
              3)
        << after;
    std::string tail = rest;
    if (tail.rfind(" (held", 0) == 0) {
        ASSERT_EQ(
            std::sscanf(tail.c_str(), " (held by the observer %lld, leaked %lld)", &held, &leaked),
            2);
        tail = tail.substr(tail.find(')') + 1);
    }
    ASSERT_EQ(
        std::sscanf(tail.c_str(), ", blocks refused %lld, frames lost %lld, clock %lld.%lld s",
                    &refused, &lost, &seconds, &milliseconds),
        4)
        << tail;
    EXPECT_EQ(value.at("vedrolux").get<std::string>(), "summary");
    EXPECT_FALSE(value.contains("delivery"));
    EXPECT_EQ(value.at("framesDelivered").get<long long>(), delivered);
    EXPECT_EQ(value.at("handled").get<long long>(), handled);
    EXPECT_EQ(value.at("acknowledged").get<long long>(), acknowledged);
    EXPECT_EQ(value.at("filesOnTheMedium").get<long long>(), files);
    EXPECT_TRUE(value.contains("filesFromBefore"));
    EXPECT_EQ(value.at("filesFromBefore").get<long long>(), before);
    EXPECT_EQ(value.at("filesFailed").get<long long>(), failed);
    EXPECT_EQ(value.at("regionsAlive").get<long long>(), alive);
    EXPECT_EQ(value.at("regionsHeldByTheObserver").get<long long>(), held);
    EXPECT_EQ(value.at("regionsLeaked").get<long long>(), leaked);
    EXPECT_EQ(value.at("blocksRefused").get<long long>(), refused);
    EXPECT_EQ(value.at("framesLost").get<long long>(), lost);
    // The text's clock is cut to milliseconds.
    EXPECT_EQ(static_cast<long long>(value.at("clockMs").get<double>()),
              seconds * 1000 + milliseconds);
    EXPECT_EQ(value.at("status").get<long long>(), status);
    if (signal.empty()) {
        EXPECT_TRUE(value.contains("signal") && value.at("signal").is_null());
    } else {
        EXPECT_EQ(value.at("signal").get<std::string>(), signal);
    }
}

}  // namespace testsupport

#endif
