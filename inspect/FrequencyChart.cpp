/*
 * Turns the ledger's frame records into one SVG string. Tagged frames are first averaged into
 * points and split into runs wherever a tag is missing; the highest mean then fixes the vertical
 * scale, and the first and last deliveries fix the horizontal one. Grid, ticks, drop marks, lines
 * and legend are all placed through those two mappings, so both must exist before drawing starts.
 * Records are expected in delivery order, as the ends of the vector give the time range.
 */
#include "inspect/FrequencyChart.h"

#include <algorithm>
#include <cstdio>

namespace host {

namespace {

const double WIDTH = 880;
const double HEIGHT = 320;
const double LEFT = 56;
const double RIGHT = 720;
const double TOP = 16;
const double BOTTOM = 280;
// Points per line at most: about one per unit of the plot's width.
const size_t MOST_POINTS = 660;
// The frequency scale ends on a multiple of this, or at 255.
const int SCALE_STEP = 32;

std::string Fixed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Holds sums while a group is being read and means once it is stored in a run.
struct Point {
    double delivery;
    double freq[8];
};

}  // namespace

const char* const CHANNEL_COLOURS[8] = {"#d6336c", "#0f9d9a", "#e8590c", "#7048e8",
                                        "#37b24d", "#1c7ed6", "#a0522d", "#495057"};

std::string FrequencyChart(const std::vector<FrameRecord>& frames) {
    // Runs of frames with a tag, each averaged down to its share of points.
    const size_t group = frames.size() / MOST_POINTS + 1;
    // Starts with one empty run so that back() is valid from the first group on, and also when
    // there are no frames.
    std::vector<std::vector<Point>> runs(1);
    for (size_t start = 0; start < frames.size(); start += group) {
        Point point = {};
        size_t count = 0;
        bool broken = false;
        for (size_t i = start; i < frames.size() && i < start + group; ++i) {
            if (!frames[i].tagRead) {
                // One untagged frame marks the whole group, but its tagged neighbours still count
                // towards the mean.
                broken = true;
                continue;
            }
            point.delivery += static_cast<double>(frames[i].delivery);
            for (int c = 0; c < 8; ++c) point.freq[c] += frames[i].tag.colorFreq[c];
            ++count;
        }
        if (count == 0) {
            // Adjacent groups without tags open only one new run between them.
            if (!runs.back().empty()) runs.emplace_back();
            continue;
        }
        // The position is averaged over the same frames as the values, so a partly tagged group
        // sits at the mean of its tagged deliveries.
        point.delivery /= count;
        for (double& freq : point.freq) freq /= count;
        runs.back().push_back(point);
        // The gap is drawn after this point, wherever in the group the tag was missing. This can
        // leave an empty last run, which the drawing loop skips.
        if (broken) runs.emplace_back();
    }
    const double first = frames.empty() ? 1 : static_cast<double>(frames.front().delivery);
    const double last = frames.empty() ? 1 : static_cast<double>(frames.back().delivery);
    // Maps first to LEFT and last to RIGHT; a single delivery would divide by zero and is centred
    // at 388 instead.
    auto x = [&](double delivery) {
        return last > first ? LEFT + (delivery - first) / (last - first) * (RIGHT - LEFT)
                            : (LEFT + RIGHT) / 2;
    };
    // The scale reaches just above the highest frequency, so that small
    // shares do not lie flat on the axis.
    double highest = 0;
    for (const std::vector<Point>& run : runs)
        for (const Point& point : run)
            for (double freq : point.freq) highest = std::max(highest, freq);
    // Rounds up to the next multiple, even from an exact one: 40 and 32 both give 64, 0 gives 32,
    // and 230 would give 256 but is capped at 255. The result is never 0, so y can divide by it.
    const int top = std::min(
        255, std::max(SCALE_STEP, (static_cast<int>(highest) / SCALE_STEP + 1) * SCALE_STEP));
    // SVG y grows downwards: frequency 0 lies at 280 and top at 16.
    auto y = [top](double freq) { return BOTTOM - freq / top * (BOTTOM - TOP); };

    std::string svg = "<svg class=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      Fixed(WIDTH) + "\" height=\"" + Fixed(HEIGHT) + "\" viewBox=\"0 0 " +
                      Fixed(WIDTH) + " " + Fixed(HEIGHT) +
                      "\" role=\"img\" aria-label=\"colour frequencies of channels 0 to 7 over "
                      "the delivered frames\">\n";
    svg += "<rect x=\"" + Fixed(LEFT) + "\" y=\"" + Fixed(TOP) + "\" width=\"" +
           Fixed(RIGHT - LEFT) + "\" height=\"" + Fixed(BOTTOM - TOP) +
           "\" fill=\"#fbfbfb\" stroke=\"#adb5bd\"/>\n";
    for (int quarter = 0; quarter <= 4; ++quarter) {
        // Truncated to a whole number before it is placed, so line and label agree: a top of 255
        // gives 0, 63, 127, 191 and 255.
        const int level = top * quarter / 4;
        const std::string at = Fixed(y(level));
        svg += "<line x1=\"" + Fixed(LEFT) + "\" y1=\"" + at + "\" x2=\"" + Fixed(RIGHT) +
               "\" y2=\"" + at + "\" stroke=\"#e9ecef\"/>";
        svg += "<text x=\"" + Fixed(LEFT - 6) + "\" y=\"" + Fixed(y(level) + 4) +
               "\" text-anchor=\"end\">" + std::to_string(level) + "</text>\n";
    }
    // Whole frame numbers about a quarter of the run apart, and the last.
    const int64_t from = static_cast<int64_t>(first), to = static_cast<int64_t>(last);
    // The quarter is rounded up and is at least 1, which keeps the tick loop moving.
    const int64_t tickStep = std::max<int64_t>(1, (to - from + 3) / 4);
    std::vector<int64_t> ticks;
    for (int64_t tick = from; tick < to; tick += tickStep) ticks.push_back(tick);
    // Drops a tick that would crowd the last label: frames 1 to 14 give step 4 and ticks 1, 5, 9,
    // 13; 13 is only 1 away from 14, so 1, 5, 9, 14 remain.
    if (!ticks.empty() && to - ticks.back() < tickStep / 2) ticks.pop_back();
    ticks.push_back(to);
    for (int64_t tick : ticks) {
        svg += "<text x=\"" + Fixed(x(static_cast<double>(tick))) + "\" y=\"" + Fixed(BOTTOM + 18) +
               "\" text-anchor=\"middle\">" + std::to_string(tick) + "</text>\n";
    }
    svg += "<text x=\"" + Fixed((LEFT + RIGHT) / 2) + "\" y=\"" + Fixed(HEIGHT - 4) +
           "\" text-anchor=\"middle\">frame delivered</text>\n";
    for (const FrameRecord& frame : frames) {
        if (!frame.stepKnown || frame.fieldStep.dropped == 0) continue;
        const std::string at = Fixed(x(static_cast<double>(frame.delivery)));
        svg += "<line class=\"dropped\" x1=\"" + at + "\" y1=\"" + Fixed(BOTTOM) + "\" x2=\"" + at +
               "\" y2=\"" + Fixed(BOTTOM - 10) + "\" stroke=\"#c92a2a\" stroke-width=\"2\">" +
               "<title>" + std::to_string(frame.fieldStep.dropped) + " dropped before frame " +
               std::to_string(frame.delivery) + "</title></line>\n";
    }
    for (int c = 0; c < 8; ++c) {
        for (const std::vector<Point>& run : runs) {
            if (run.empty()) continue;
            // A polyline of one point has no segment to stroke, so a lone point becomes a dot.
            if (run.size() == 1) {
                svg += "<circle cx=\"" + Fixed(x(run[0].delivery)) + "\" cy=\"" +
                       Fixed(y(run[0].freq[c])) + "\" r=\"2.5\" fill=\"" + CHANNEL_COLOURS[c] +
                       "\"/>\n";
                continue;
            }
            svg += "<polyline fill=\"none\" stroke-width=\"1.8\" stroke=\"" +
                   std::string(CHANNEL_COLOURS[c]) + "\" points=\"";
            for (const Point& point : run)
                svg += Fixed(x(point.delivery)) + "," + Fixed(y(point.freq[c])) + " ";
            svg += "\"/>\n";
        }
        // Legend rows are 22 units apart, from 26 for channel 0 to 180 for channel 7; the
        // averaging note below lands at 210.
        const double row = TOP + 10 + 22 * c;
        svg += "<rect x=\"" + Fixed(RIGHT + 16) + "\" y=\"" + Fixed(row - 8) +
               "\" width=\"14\" height=\"10\" fill=\"" + CHANNEL_COLOURS[c] + "\"/>";
        svg += "<text x=\"" + Fixed(RIGHT + 36) + "\" y=\"" + Fixed(row + 1) + "\">channel " +
               std::to_string(c) + " (bit " + std::to_string(1 << c) + ")</text>\n";
    }
    if (group > 1) {
        svg += "<text x=\"" + Fixed(RIGHT + 16) + "\" y=\"" + Fixed(TOP + 10 + 22 * 8 + 8) +
               "\">each point: mean of " + std::to_string(group) + " frames</text>\n";
    }
    return svg + "</svg>\n";
}

}  // namespace host
