// The frequency chart: round steps on both axes, a visible mark for every
// frame after a drop and every frame where the counter went back, and the
// averaging caption where it has room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "show/FrequencyChart.h"

namespace {

size_t Count(const std::string& text, const std::string& needle) {
    size_t count = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++count;
    return count;
}

// The texts of the chart's <text> elements at height `y`, in order.
std::vector<std::string> TextsAt(const std::string& svg, const std::string& y) {
    std::vector<std::string> texts;
    const std::string start = "y=\"" + y + "\" text-anchor=\"";
    for (size_t at = svg.find(start); at != std::string::npos; at = svg.find(start, at + 1)) {
        const size_t open = svg.find('>', at) + 1;
        texts.push_back(svg.substr(open, svg.find('<', open) - open));
    }
    return texts;
}

// Frames 1 to n of a camera 2 fields a frame apart, channel 0 at `freq`.
std::vector<follow::FrameRecord> Frames(int n, int freq) {
    std::vector<follow::FrameRecord> frames(n);
    for (int i = 0; i < n; ++i) {
        frames[i].delivery = i + 1;
        frames[i].handled = true;
        frames[i].tagRead = true;
        frames[i].tag.colorFreq[0] = static_cast<uint8_t>(freq);
        frames[i].stepKnown = i > 0;
        frames[i].fieldStep = {2, 0, false};
    }
    return frames;
}

TEST(FrequencyChartSteps, AreOneTwoOrFiveTimesAPowerOfTen) {
    const struct {
        int64_t range, most, step;
    } rows[] = {{1, 6, 1},     {6, 6, 1},    {7, 6, 2},     {11, 6, 2},
                {12, 6, 2},    {13, 6, 5},   {60, 6, 10},   {25, 4, 10},
                {255, 4, 100}, {199, 4, 50}, {999, 6, 200}, {100000, 6, 20000}};
    for (const auto& row : rows)
        EXPECT_EQ(show::RoundStep(row.range, row.most), row.step)
            << row.range << " in " << row.most;
}

TEST(FrequencyChart, TicksAtRoundNumbersOnBothAxes) {
    const std::string svg = show::FrequencyChart(Frames(12, 25));
    EXPECT_EQ(TextsAt(svg, "298.0"), (std::vector<std::string>{"2", "4", "6", "8", "10", "12"}));
    // 25 at most: steps of 10 up to 30, the labels 4 below their lines.
    std::vector<std::string> levels;
    for (const char* y : {"284.0", "196.0", "108.0", "20.0"}) {
        const std::vector<std::string> at = TextsAt(svg, y);
        ASSERT_EQ(at.size(), 1u) << y << "\n" << svg;
        levels.push_back(at[0]);
    }
    EXPECT_EQ(levels, (std::vector<std::string>{"0", "10", "20", "30"}));
}

TEST(FrequencyChart, MarksDropsAndTheCounterGoingBackAcrossThePlot) {
    std::vector<follow::FrameRecord> frames = Frames(12, 25);
    frames[4].fieldStep = {6, 2, false};
    frames[8].fieldStep = {0, 0, true};
    const std::string svg = show::FrequencyChart(frames);
    EXPECT_EQ(Count(svg, "<g class=\"dropped\">"), 1u);
    EXPECT_EQ(Count(svg, "<g class=\"went-back\">"), 1u);
    EXPECT_NE(svg.find("<title>2 dropped before frame 5</title></g>"), std::string::npos);
    EXPECT_NE(svg.find("<title>the field counter went back at frame 9</title></g>"),
              std::string::npos);
    // From the plot's top to its bottom, where frame 5 lies: 56 + 4/11 of 664.
    EXPECT_NE(svg.find("<line x1=\"297.5\" y1=\"16.0\" x2=\"297.5\" y2=\"280.0\" "),
              std::string::npos)
        << svg;
    // Both named in the legend.
    EXPECT_NE(svg.find(">frames dropped</text>"), std::string::npos);
    EXPECT_NE(svg.find(">counter went back</text>"), std::string::npos);
}

TEST(FrequencyChart, FramesWithTimesLieOnTheClocksAxisAndTheirLossesAreMarked) {
    // Captured at 100 to 500 ms; the camera lost 4 frames before the third.
    std::vector<follow::FrameRecord> frames = Frames(5, 25);
    for (int i = 0; i < 5; ++i) {
        frames[i].timing.captured = 100000 * (i + 1);
        frames[i].timing.delivered = 100000 * (i + 1);
    }
    frames[2].timing.lostBefore = 4;
    const std::string svg = show::FrequencyChart(frames);
    EXPECT_EQ(TextsAt(svg, "298.0"), (std::vector<std::string>{"100", "200", "300", "400", "500"}));
    EXPECT_NE(svg.find(">captured at (ms of the clock)</text>"), std::string::npos);
    EXPECT_EQ(Count(svg, "<g class=\"dropped\">"), 1u);
    EXPECT_NE(svg.find("<title>4 lost before frame 3, captured at 300.0 ms</title></g>"),
              std::string::npos)
        << svg;
    // 300 ms lies half way along the 664 of the plot from 56; the span of
    // the lost frames is shaded from the frame before, at 200 ms.
    EXPECT_NE(svg.find("<line x1=\"388.0\" y1=\"16.0\" x2=\"388.0\" y2=\"280.0\" "),
              std::string::npos);
    EXPECT_NE(svg.find("<rect x=\"222.0\" y=\"16.0\" width=\"166.0\" height=\"264.0\" "),
              std::string::npos);
    EXPECT_NE(svg.find(">frames lost</text>"), std::string::npos);
    // The points lie at their times too.
    EXPECT_NE(svg.find("points=\"56.0,"), std::string::npos);
    EXPECT_NE(svg.find(" 720.0,"), std::string::npos);
}

TEST(FrequencyChart, SaysHowManyFramesAPointAveragesWhereItHasRoom) {
    EXPECT_EQ(show::FrequencyChart(Frames(660, 25)).find("each point"), std::string::npos);
    // 1321 frames: groups of 3, the caption from the left edge of the plot, under it.
    EXPECT_NE(show::FrequencyChart(Frames(1321, 25))
                  .find("<text x=\"56.0\" y=\"326.0\" text-anchor=\"start\">each point: mean of 3 "
                        "frames</text>"),
              std::string::npos);
}

TEST(FrequencyChart, LabelsTheFrequencyAxisWithItsUnit) {
    const std::string svg = show::FrequencyChart(Frames(12, 25));
    EXPECT_NE(svg.find("<text x=\"14.0\" y=\"148.0\" text-anchor=\"middle\" "
                       "transform=\"rotate(-90 14.0 148.0)\">frequency (255 = all LAYER_C "
                       "samples)</text>"),
              std::string::npos)
        << svg;
}

// Frames nobody saw are a gap in every line, not a straight stretch over it.
TEST(FrequencyChart, LeavesAGapWhereFramesWereLost) {
    std::vector<follow::FrameRecord> frames = Frames(12, 25);
    frames[4].fieldStep = {6, 2, false};
    const std::string svg = show::FrequencyChart(frames);
    // Frames 1 to 4 and 5 to 12, for each of the eight channels.
    EXPECT_EQ(Count(svg, "<polyline "), 16u);
    // Frame 4 ends a line at 56 + 3/11 of 664, frame 5 starts the next.
    EXPECT_NE(svg.find(" 237.1,60.0 \"/>"), std::string::npos) << svg;
    EXPECT_NE(svg.find("points=\"297.5,60.0 "), std::string::npos) << svg;
    // Without the loss one line a channel.
    EXPECT_EQ(Count(show::FrequencyChart(Frames(12, 25)), "<polyline "), 8u);
    // A lone frame between two losses is a dot.
    frames[5].fieldStep = {4, 1, false};
    EXPECT_EQ(Count(show::FrequencyChart(frames), "<circle "), 8u);
}

// Up to 40 marks of a kind are drawn one by one; more would merge into a
// smear, so the plot's width is cut into 40 stretches, each with marks
// shown as one band that says what it holds.
TEST(FrequencyChart, SummarisesMarksPastADensity) {
    const struct {
        int frames;
        int dropEvery;
        bool banded;
        const char* caption;
    } rows[] = {
        {81, 2, false, nullptr},          // 40 losses, each its own mark
        {83, 2, true, ">41 losses in "},  // 41: in bands
        {400, 1, true, ">399 losses in "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.frames);
        std::vector<follow::FrameRecord> frames = Frames(row.frames, 25);
        size_t losses = 0;
        for (int i = 1; i < row.frames; ++i)
            if (i % row.dropEvery == 0) {
                frames[i].fieldStep = {4, 1, false};
                ++losses;
            }
        const std::string svg = show::FrequencyChart(frames);
        const size_t single = Count(svg, "<g class=\"dropped\">");
        const size_t bands = Count(svg, "<g class=\"dropped stretch\">");
        if (row.banded) {
            EXPECT_EQ(single, 0u);
            EXPECT_LE(bands, 40u);
            EXPECT_GE(bands, 30u);
            EXPECT_NE(svg.find(row.caption + std::to_string(bands) + " bands</text>"),
                      std::string::npos)
                << svg;
        } else {
            EXPECT_EQ(single, losses);
            EXPECT_EQ(bands, 0u);
            EXPECT_EQ(svg.find(" bands</text>"), std::string::npos);
        }
    }
    // A band's title counts what it summarises: 400 frames over 40 bands,
    // about 10 losses of one frame each.
    std::vector<follow::FrameRecord> frames = Frames(400, 25);
    for (int i = 1; i < 400; ++i) frames[i].fieldStep = {4, 1, false};
    const std::string svg = show::FrequencyChart(frames);
    EXPECT_NE(svg.find("<title>10 losses, 10 frames dropped, before frames 11 to 20</title>"),
              std::string::npos)
        << svg.substr(0, 3000);
    // A band of one, and one band in all: the words agree with the counts.
    std::vector<follow::FrameRecord> crowded = Frames(400, 25);
    for (int i = 300; i < 342; ++i) crowded[i].fieldStep = {4, 1, false};
    crowded[10].fieldStep = {6, 2, false};
    const std::string few = show::FrequencyChart(crowded);
    EXPECT_NE(few.find("<title>1 loss, 2 frames dropped, before frame 11</title>"),
              std::string::npos)
        << few;
    std::vector<follow::FrameRecord> bunched = Frames(4000, 25);
    for (int i = 100; i < 150; ++i) bunched[i].fieldStep = {4, 1, false};
    EXPECT_NE(show::FrequencyChart(bunched).find(">50 losses in 1 band</text>"), std::string::npos);
}

}  // namespace
