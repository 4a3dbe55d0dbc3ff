// The progress line's rate: frames after the first over the time since it,
// and none at all before there is a second frame.
#include <gtest/gtest.h>

#include "tools/runner/Progress.h"

namespace {

TEST(ProgressRate, CountsTheFramesAfterTheFirstOverTheTimeSinceIt) {
    const struct {
        int64_t done;
        double seconds;
        double rate;
    } rows[] = {
        {0, 0.0, 0.0}, {1, 0.0, 0.0}, {1, 0.0000001, 0.0},  // the first alone
        {2, 0.0, 0.0}, {2, 0.5, 2.0}, {11, 1.0, 10.0},     {101, 0.25, 400.0}, {150, 2.0, 74.5},
    };
    for (const auto& row : rows)
        EXPECT_DOUBLE_EQ(FrameRate(row.done, row.seconds), row.rate)
            << row.done << " frames in " << row.seconds << " s";
}

}  // namespace
