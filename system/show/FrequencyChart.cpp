#include "show/FrequencyChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace show {

namespace {

const double WIDTH = 880;
const double HEIGHT = 330;
const double LEFT = 56;
const double RIGHT = 720;
const double TOP = 16;
const double BOTTOM = 280;
// Points per line at most: about one per unit of the plot's width.
const size_t MOST_POINTS = 660;
// Intervals on an axis at most.
const int64_t MOST_TICKS = 6;
// Marks of one kind drawn one by one at most: about one per 16 units of
// the plot's width, so that each can still be told apart.
const size_t MOST_MARKS = 40;
const char* const DROPPED_COLOUR = "#c92a2a";
const char* const WENT_BACK_COLOUR = "#1864ab";

std::string Fixed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

struct Point {
    double x;  // the frame's place on the time axis
    double freq[8];
};
typedef std::vector<std::vector<Point>> Runs;

// Frames that carry the clock's times are placed by their capture time, in
// milliseconds; others by their delivery count.
bool Timed(const std::vector<follow::FrameRecord>& frames) {
    for (const follow::FrameRecord& frame : frames)
        if (frame.timing.captured != 0) return true;
    return false;
}

double Place(const follow::FrameRecord& frame, bool timed) {
    return timed ? static_cast<double>(frame.timing.captured) / 1000
                 : static_cast<double>(frame.delivery);
}

// The frames lost just before a frame: the camera's own count where the
// frame carries it, else what the field counter says.
int64_t LostBefore(const follow::FrameRecord& frame) {
    if (frame.timing.lostBefore > 0) return frame.timing.lostBefore;
    return frame.stepKnown ? frame.fieldStep.dropped : 0;
}

// Runs of frames with a tag, each averaged down to groups of at most `group`
// frames. A run ends at a frame without a tag and before a frame after lost
// frames, so that no line bridges frames nobody saw.
Runs AveragedRuns(const std::vector<follow::FrameRecord>& frames, size_t group, bool timed) {
    Runs runs(1);
    Point point = {};
    size_t count = 0;
    auto close = [&](bool endRun) {
        if (count > 0) {
            point.x /= count;
            for (double& freq : point.freq) freq /= count;
            runs.back().push_back(point);
        }
        point = Point();
        count = 0;
        if (endRun && !runs.back().empty()) runs.emplace_back();
    };
    for (const follow::FrameRecord& frame : frames) {
        if (!frame.tagRead) {
            close(true);
            continue;
        }
        if (LostBefore(frame) > 0) close(true);
        point.x += Place(frame, timed);
        for (int c = 0; c < 8; ++c) point.freq[c] += frame.tag.colorFreq[c];
        if (++count == group) close(false);
    }
    close(false);
    return runs;
}

// Where values and frames lie in the plot.
struct Axes {
    bool timed;          // the time axis in milliseconds, not deliveries
    double first, last;  // places at the ends of the time axis
    int64_t top;         // frequency at the top of the plot
    double X(double place) const {
        return last > first ? LEFT + (place - first) / (last - first) * (RIGHT - LEFT)
                            : (LEFT + RIGHT) / 2;
    }
    double Y(double freq) const { return BOTTOM - freq / top * (BOTTOM - TOP); }
};

// Text in the chart's font at (x, y).
std::string Text(double x, double y, const char* anchor, const std::string& text) {
    return "<text x=\"" + Fixed(x) + "\" y=\"" + Fixed(y) + "\" text-anchor=\"" + anchor + "\">" +
           text + "</text>\n";
}

std::string Line(double x1, double y1, double x2, double y2, const std::string& style) {
    return "<line x1=\"" + Fixed(x1) + "\" y1=\"" + Fixed(y1) + "\" x2=\"" + Fixed(x2) +
           "\" y2=\"" + Fixed(y2) + "\" " + style + "/>";
}

// Frequency gridlines and labels at round steps, up to the scale's top.
std::string FrequencyTicks(const Axes& axes, int64_t step) {
    std::string svg;
    for (int64_t level = 0; level <= axes.top; level += step) {
        svg += Line(LEFT, axes.Y(level), RIGHT, axes.Y(level), "stroke=\"#e9ecef\"");
        svg += Text(LEFT - 6, axes.Y(level) + 4, "end", std::to_string(level));
    }
    return svg;
}

// Frame numbers, or milliseconds, at round steps within the run.
std::string TimeTicks(const Axes& axes) {
    const int64_t from = static_cast<int64_t>(std::ceil(axes.first)),
                  to = static_cast<int64_t>(std::floor(axes.last));
    const int64_t step = RoundStep(std::max<int64_t>(1, to - from), MOST_TICKS);
    std::string svg;
    for (int64_t tick = (from + step - 1) / step * step; tick <= to; tick += step) {
        svg += Line(axes.X(tick), BOTTOM, axes.X(tick), BOTTOM + 4, "stroke=\"#adb5bd\"");
        svg += Text(axes.X(tick), BOTTOM + 18, "middle", std::to_string(tick));
    }
    return svg;
}

std::string LossTitle(const follow::FrameRecord& frame, const Axes& axes) {
    if (!axes.timed)
        return std::to_string(LostBefore(frame)) + " dropped before frame " +
               std::to_string(frame.delivery);
    return std::to_string(LostBefore(frame)) + " lost before frame " +
           std::to_string(frame.delivery) + ", captured at " + Fixed(Place(frame, true)) + " ms";
}

// On a time axis, the span the lost frames were captured in, shaded.
std::string LostSpan(const follow::FrameRecord* before, const follow::FrameRecord& frame, const Axes& axes) {
    if (!axes.timed || before == nullptr) return std::string();
    const double from = axes.X(Place(*before, true)), to = axes.X(Place(frame, true));
    return "<rect x=\"" + Fixed(from) + "\" y=\"" + Fixed(TOP) + "\" width=\"" +
           Fixed(std::max(0.0, to - from)) + "\" height=\"" + Fixed(BOTTOM - TOP) + "\" fill=\"" +
           DROPPED_COLOUR + "\" fill-opacity=\"0.08\"/>";
}

// A frame after a loss, or where the counter went back.
struct Mark {
    size_t index;
    bool dropped;
};

// One mark: a line across the plot at the frame (the lost span shaded), so
// that a single one can be seen among many frames.
std::string OneMark(const std::vector<follow::FrameRecord>& frames, const Mark& mark, const Axes& axes) {
    const follow::FrameRecord& frame = frames[mark.index];
    const std::string title =
        mark.dropped ? LossTitle(frame, axes)
                     : "the field counter went back at frame " + std::to_string(frame.delivery);
    const double x = axes.X(Place(frame, axes.timed));
    const char* colour = mark.dropped ? DROPPED_COLOUR : WENT_BACK_COLOUR;
    return "<g class=\"" + std::string(mark.dropped ? "dropped" : "went-back") + "\">" +
           (mark.dropped ? LostSpan(mark.index > 0 ? &frames[mark.index - 1] : nullptr, frame, axes)
                         : "") +
           Line(x, TOP, x, BOTTOM,
                std::string("stroke=\"") + colour +
                    "\" stroke-width=\"1.5\" stroke-opacity=\"0.6\"" +
                    (mark.dropped ? "" : " stroke-dasharray=\"4 3\"")) +
           "<path d=\"M" + Fixed(x - 5) + " " + Fixed(TOP - 8) + " h10 l-5 8 z\" fill=\"" + colour +
           "\"/><title>" + title + "</title></g>\n";
}

// "1 loss", "3 losses": a count and its noun in agreement.
std::string Counted(int64_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "frame 5" or "frames 5 to 9".
std::string Frames(const follow::FrameRecord& first, const follow::FrameRecord& last) {
    if (first.delivery == last.delivery) return "frame " + std::to_string(first.delivery);
    return "frames " + std::to_string(first.delivery) + " to " + std::to_string(last.delivery);
}

// The marks of one stretch of the plot as one: a band over them, its title
// what it holds.
std::string StretchMark(const std::vector<follow::FrameRecord>& frames, const std::vector<Mark>& marks,
                        const Axes& axes) {
    const follow::FrameRecord& first = frames[marks.front().index];
    const follow::FrameRecord& last = frames[marks.back().index];
    const bool dropped = marks.front().dropped;
    const size_t before = marks.front().index > 0 ? marks.front().index - 1 : 0;
    const double from = axes.X(Place(dropped && axes.timed ? frames[before] : first, axes.timed));
    const double to = axes.X(Place(last, axes.timed));
    std::string title;
    if (dropped) {
        int64_t lost = 0;
        for (const Mark& mark : marks) lost += LostBefore(frames[mark.index]);
        title = Counted(static_cast<int64_t>(marks.size()), "loss", "losses") + ", " +
                Counted(lost, "frame", "frames") + " " + (axes.timed ? "lost" : "dropped") +
                ", before " + Frames(first, last);
    } else {
        title = "the field counter went back " +
                Counted(static_cast<int64_t>(marks.size()), "time", "times") + ", at " +
                Frames(first, last);
    }
    const char* colour = dropped ? DROPPED_COLOUR : WENT_BACK_COLOUR;
    const double middle = (from + to) / 2;
    return "<g class=\"" + std::string(dropped ? "dropped" : "went-back") +
           " stretch\"><rect x=\"" + Fixed(from) + "\" y=\"" + Fixed(TOP) + "\" width=\"" +
           Fixed(std::max(1.5, to - from)) + "\" height=\"" + Fixed(BOTTOM - TOP) + "\" fill=\"" +
           colour + "\" fill-opacity=\"0.18\"/><path d=\"M" + Fixed(middle - 5) + " " +
           Fixed(TOP - 8) + " h10 l-5 8 z\" fill=\"" + colour + "\"/><title>" + title +
           "</title></g>\n";
}

// Each kind's marks, one a frame; past MOST_MARKS of a kind they would
// merge into a smear, so the plot is cut into MOST_MARKS stretches and
// each stretch with marks gets one. `summary` says so under the chart.
std::string GapMarks(const std::vector<follow::FrameRecord>& frames, const Axes& axes,
                     std::string* summary) {
    std::vector<Mark> kinds[2];
    for (size_t i = 0; i < frames.size(); ++i) {
        if (LostBefore(frames[i]) > 0) {
            kinds[0].push_back({i, true});
        } else if (frames[i].stepKnown && frames[i].fieldStep.wentBack) {
            kinds[1].push_back({i, false});
        }
    }
    std::string svg;
    for (const std::vector<Mark>& marks : kinds) {
        if (marks.size() <= MOST_MARKS) {
            for (const Mark& mark : marks) svg += OneMark(frames, mark, axes);
            continue;
        }
        size_t shown = 0;
        std::vector<Mark> stretch;
        int64_t stretchNumber = -1;
        for (const Mark& mark : marks) {
            const double x = axes.X(Place(frames[mark.index], axes.timed));
            const int64_t number = std::min<int64_t>(
                MOST_MARKS - 1, static_cast<int64_t>((x - LEFT) / (RIGHT - LEFT) * MOST_MARKS));
            if (number != stretchNumber && !stretch.empty()) {
                svg += StretchMark(frames, stretch, axes);
                ++shown;
                stretch.clear();
            }
            stretchNumber = number;
            stretch.push_back(mark);
        }
        svg += StretchMark(frames, stretch, axes);
        ++shown;
        if (!summary->empty()) *summary += "; ";
        const int64_t count = static_cast<int64_t>(marks.size());
        *summary +=
            (marks.front().dropped ? Counted(count, "loss", "losses")
                                   : Counted(count, "time", "times") + " the counter went back") +
            " in " + Counted(static_cast<int64_t>(shown), "band", "bands");
    }
    return svg;
}

std::string ChannelLines(const Runs& runs, const Axes& axes, int c) {
    std::string svg;
    for (const std::vector<Point>& run : runs) {
        if (run.empty()) continue;
        if (run.size() == 1) {
            svg += "<circle cx=\"" + Fixed(axes.X(run[0].x)) + "\" cy=\"" +
                   Fixed(axes.Y(run[0].freq[c])) + "\" r=\"2.5\" fill=\"" + CHANNEL_COLOURS[c] +
                   "\"/>\n";
            continue;
        }
        svg += "<polyline fill=\"none\" stroke-width=\"1.8\" stroke=\"" +
               std::string(CHANNEL_COLOURS[c]) + "\" points=\"";
        for (const Point& point : run)
            svg += Fixed(axes.X(point.x)) + "," + Fixed(axes.Y(point.freq[c])) + " ";
        svg += "\"/>\n";
    }
    return svg;
}

std::string LegendEntry(int row, const std::string& swatch, const std::string& label) {
    const double y = TOP + 10 + 22 * row;
    return swatch + Text(RIGHT + 36, y + 1, "start", label);
}

std::string Legend(bool timed) {
    std::string svg;
    for (int c = 0; c < 8; ++c) {
        const double y = TOP + 10 + 22 * c;
        svg +=
            LegendEntry(c,
                        "<rect x=\"" + Fixed(RIGHT + 16) + "\" y=\"" + Fixed(y - 8) +
                            "\" width=\"14\" height=\"10\" fill=\"" + CHANNEL_COLOURS[c] + "\"/>",
                        "channel " + std::to_string(c) + " (bit " + std::to_string(1 << c) + ")");
    }
    const double dropped = TOP + 10 + 22 * 8, back = TOP + 10 + 22 * 9;
    svg += LegendEntry(8,
                       Line(RIGHT + 23, dropped - 9, RIGHT + 23, dropped + 3,
                            std::string("stroke=\"") + DROPPED_COLOUR + "\" stroke-width=\"2\""),
                       timed ? "frames lost" : "frames dropped");
    svg += LegendEntry(9,
                       Line(RIGHT + 23, back - 9, RIGHT + 23, back + 3,
                            std::string("stroke=\"") + WENT_BACK_COLOUR +
                                "\" stroke-width=\"2\" stroke-dasharray=\"4 3\""),
                       "counter went back");
    return svg;
}

}  // namespace

const char* const CHANNEL_COLOURS[8] = {"#d6336c", "#0f9d9a", "#e8590c", "#7048e8",
                                        "#37b24d", "#1c7ed6", "#a0522d", "#495057"};

int64_t RoundStep(int64_t range, int64_t most) {
    for (int64_t power = 1;; power *= 10)
        for (int64_t factor : {1, 2, 5})
            if (range <= factor * power * most) return factor * power;
}

std::string FrequencyChart(const std::vector<follow::FrameRecord>& frames) {
    const size_t group = std::max<size_t>(1, (frames.size() + MOST_POINTS - 1) / MOST_POINTS);
    const bool timed = Timed(frames);
    const Runs runs = AveragedRuns(frames, group, timed);
    double highest = 0;
    for (const std::vector<Point>& run : runs)
        for (const Point& point : run)
            for (double freq : point.freq) highest = std::max(highest, freq);
    // The scale ends on the round step just above the highest frequency, so
    // that small shares do not lie flat on the axis.
    const int64_t step =
        RoundStep(std::max<int64_t>(1, static_cast<int64_t>(std::ceil(highest))), 4);
    Axes axes;
    axes.timed = timed;
    axes.first = frames.empty() ? 1 : Place(frames.front(), timed);
    axes.last = frames.empty() ? 1 : Place(frames.back(), timed);
    axes.top = (static_cast<int64_t>(highest) / step + 1) * step;

    std::string svg = "<svg class=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      Fixed(WIDTH) + "\" height=\"" + Fixed(HEIGHT) + "\" viewBox=\"0 0 " +
                      Fixed(WIDTH) + " " + Fixed(HEIGHT) +
                      "\" role=\"img\" aria-label=\"colour frequencies of channels 0 to 7 over "
                      "the delivered frames\">\n";
    svg += "<rect x=\"" + Fixed(LEFT) + "\" y=\"" + Fixed(TOP) + "\" width=\"" +
           Fixed(RIGHT - LEFT) + "\" height=\"" + Fixed(BOTTOM - TOP) +
           "\" fill=\"#fbfbfb\" stroke=\"#adb5bd\"/>\n";
    svg += FrequencyTicks(axes, step);
    svg += TimeTicks(axes);
    svg += Text((LEFT + RIGHT) / 2, BOTTOM + 36, "middle",
                timed ? "captured at (ms of the clock)" : "frame delivered");
    // The frequency's unit along its axis: a channel's frequency is the
    // share of LAYER_C's samples with its bit set, times 255.
    const double middle = (TOP + BOTTOM) / 2;
    svg += "<text x=\"14.0\" y=\"" + Fixed(middle) +
           "\" text-anchor=\"middle\" transform=\"rotate(-90 14.0 " + Fixed(middle) +
           ")\">frequency (255 = all LAYER_C samples)</text>\n";
    // Under the plot, where the whole caption has room.
    if (group > 1)
        svg += Text(LEFT, HEIGHT - 4, "start",
                    "each point: mean of " + std::to_string(group) + " frames" +
                        (runs.size() > 1 ? ", fewer next to a gap" : ""));
    std::string marksSummary;
    svg += GapMarks(frames, axes, &marksSummary);
    if (!marksSummary.empty()) svg += Text(RIGHT, HEIGHT - 4, "end", marksSummary);
    for (int c = 0; c < 8; ++c) svg += ChannelLines(runs, axes, c);
    svg += Legend(timed);
    return svg + "</svg>\n";
}

}  // namespace show
