// What vedrolux-cdt shows of a table and its detection: the counts of a
// measurement and its table, the detection drawn over a frame, the panels
// of the table picture, the listing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/cdt/DetectionPicture.h"
#include "tools/cdt/Measure.h"
#include "tools/cdt/TableView.h"

namespace {

// Entry 12 (Y 96 to 103): Cr 150 to 200, Cb 100 to 150; other entries
// detect nothing.
rig::sensor::ColorChannel Channel() {
    rig::sensor::ColorChannel channel;
    channel.bit = 2;
    for (int n = 0; n < 32; ++n) {
        const uint8_t none[4] = {255, 0, 255, 0}, some[4] = {150, 200, 100, 150};
        std::copy(n == 12 ? some : none, (n == 12 ? some : none) + 4, channel.entries[n]);
    }
    return channel;
}

struct Sample {
    uint8_t y, cr, cb;
    cdt::Mark mark;
};

cdt::MarkedFrame Frame(const std::vector<Sample>& samples, int32_t width) {
    cdt::MarkedFrame frame;
    frame.picture = "p.png";
    frame.mask = "m.png";
    frame.width = width;
    frame.height = static_cast<int32_t>(samples.size()) / width;
    for (const Sample& s : samples) {
        frame.y.push_back(s.y);
        frame.cr.push_back(s.cr);
        frame.cb.push_back(s.cb);
        frame.marks.push_back(s.mark);
    }
    return frame;
}

TEST(CdtMeasure, CountsTargetsAndOthersButNotIgnoredSamples) {
    const cdt::MarkedFrame frame = Frame({{100, 160, 120, cdt::MARK_TARGET},
                                          {100, 149, 120, cdt::MARK_TARGET},
                                          {104, 160, 120, cdt::MARK_TARGET},
                                          {96, 200, 150, cdt::MARK_OTHER},
                                          {100, 10, 10, cdt::MARK_OTHER},
                                          {100, 160, 120, cdt::MARK_IGNORED}},
                                         6);
    const cdt::TableScores scores = cdt::MeasureTable({{5, Channel()}}, {frame, frame});
    ASSERT_EQ(scores.scores.size(), 2u);
    const cdt::ChannelScore& one = scores.scores[0][0];
    EXPECT_EQ(one.targets, 3);
    EXPECT_EQ(one.detectedTargets, 1);
    EXPECT_EQ(one.others, 2);
    EXPECT_EQ(one.detectedOthers, 1);
    EXPECT_EQ(scores.all[0].targets, 6);
    EXPECT_EQ(scores.all[0].detectedOthers, 2);
    EXPECT_EQ(cdt::ScoresText(scores),
              "picture                              channel  bit   target detected   recall    "
              "other detected    false\n"
              "p.png                                      5    2        3        1   33.33%        "
              "2        1   50.00%\n"
              "p.png                                      5    2        3        1   33.33%        "
              "2        1   50.00%\n"
              "all 2 pictures                             5    2        6        2   33.33%        "
              "4        2   50.00%\n");

    // Nothing to count: no rate, "-" in the table and null in JSON.
    const cdt::TableScores none =
        cdt::MeasureTable({{0, Channel()}}, {Frame({{0, 0, 0, cdt::MARK_IGNORED}}, 1)});
    EXPECT_EQ(none.all[0].Recall(), -1);
    EXPECT_NE(
        cdt::ScoresText(none).find("        0        0        -        0        0        -\n"),
        std::string::npos);
    EXPECT_NE(cdt::ScoresJson(none, "t\"1.cdt", {Frame({{0, 0, 0, cdt::MARK_IGNORED}}, 1)})
                  .find("{\"table\":\"t\\\"1.cdt\""),
              std::string::npos);
    EXPECT_NE(cdt::ScoresJson(none, "t", {Frame({{0, 0, 0, cdt::MARK_IGNORED}}, 1)})
                  .find("\"recall\":null"),
              std::string::npos);
}

TEST(CdtDetectionPicture, TintsEachSampleByWhatTheChannelMadeOfIt) {
    // White samples (Y 255) outside entry 12 are never detected; black
    // ones (Y 0) neither. A sample of entry 12 inside the box is.
    const cdt::MarkedFrame frame = Frame({{255, 128, 128, cdt::MARK_TARGET},
                                          {255, 128, 128, cdt::MARK_OTHER},
                                          {255, 128, 128, cdt::MARK_IGNORED},
                                          {0, 128, 128, cdt::MARK_TARGET}},
                                         4);
    rig::sensor::ColorChannel everything = Channel();
    const pictures::RgbPicture picture = cdt::DetectionPicture(frame, Channel());
    ASSERT_EQ(picture.width, 16);
    ASSERT_EQ(picture.height, 4);
    auto pixel = [&](int x, int y) {
        const uint8_t* p = picture.Pixel(x, y);
        return std::vector<int>{p[0], p[1], p[2]};
    };
    // Missed targets magenta over white and black, (255 + 255) / 2 and
    // (255 + 0) / 2; an undetected other and an ignored sample as they are.
    EXPECT_EQ(pixel(0, 0), (std::vector<int>{255, 127, 255}));
    EXPECT_EQ(pixel(3, 3), (std::vector<int>{255, 127, 255}));
    EXPECT_EQ(pixel(4, 0), (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(pixel(11, 2), (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(pixel(12, 0), (std::vector<int>{127, 0, 127}));
    // With entry 31 taking white: the target green, the other red.
    for (int k = 0; k < 4; ++k) everything.entries[31][k] = (k % 2 == 0) ? 0 : 255;
    const pictures::RgbPicture found = cdt::DetectionPicture(frame, everything);
    const uint8_t* target = found.Pixel(1, 1);
    const uint8_t* other = found.Pixel(5, 1);
    const uint8_t* ignored = found.Pixel(9, 1);
    EXPECT_EQ((std::vector<int>{target[0], target[1], target[2]}),
              (std::vector<int>{127, 255, 127}));
    EXPECT_EQ((std::vector<int>{other[0], other[1], other[2]}), (std::vector<int>{255, 127, 127}));
    EXPECT_EQ((std::vector<int>{ignored[0], ignored[1], ignored[2]}),
              (std::vector<int>{255, 255, 255}));
}

// Ignored samples are not judged: drawn grey, their luminance alone,
// detected or not, so that none is taken for a false positive.
TEST(CdtDetectionPicture, DrawsIgnoredSamplesGreyApartFromFalsePositives) {
    // Y 100, Cr 160, Cb 120 lies in entry 12's box: detected.
    const cdt::MarkedFrame frame = Frame({{100, 160, 120, cdt::MARK_OTHER},
                                          {100, 160, 120, cdt::MARK_IGNORED},
                                          {100, 10, 10, cdt::MARK_IGNORED}},
                                         3);
    const pictures::RgbPicture picture = cdt::DetectionPicture(frame, Channel());
    auto pixel = [&](int x) {
        const uint8_t* p = picture.Pixel(x, 1);
        return std::vector<int>{p[0], p[1], p[2]};
    };
    // Grey 100: Y 100 with no colour difference.
    EXPECT_EQ(pixel(5), (std::vector<int>{100, 100, 100}));
    EXPECT_EQ(pixel(9), (std::vector<int>{100, 100, 100}));
    // The false positive is tinted red: its red above its green and blue.
    EXPECT_GT(pixel(1)[0], pixel(1)[1]);
    EXPECT_NE(pixel(1), pixel(5));
}

// Under the picture a legend: a swatch and a name for each tint, the
// picture widened with the legend's grey where it is narrower.
TEST(CdtDetectionPicture, HasALegendUnderIt) {
    pictures::RgbPicture picture;
    picture.width = 16;
    picture.height = 4;
    picture.rgb.assign(16 * 4 * 3, 7);
    const pictures::RgbPicture shown = cdt::WithDetectionLegend(picture);
    // The widest name, "FALSE POSITIVE", 14 glyphs of 8 columns less one
    // spacing pair, after a margin of 4, a swatch of 10 and 4 more, then 4.
    EXPECT_EQ(shown.width, 4 + 10 + 4 + 14 * 8 - 2 + 4);
    // 4 rows of 14 under a margin of 4.
    EXPECT_EQ(shown.height, 4 + 4 + 4 * 14);
    auto at = [&](int32_t x, int32_t y) {
        const uint8_t* rgb = shown.Pixel(x, y);
        return std::vector<int>{rgb[0], rgb[1], rgb[2]};
    };
    EXPECT_EQ(at(15, 3), (std::vector<int>{7, 7, 7}));
    EXPECT_EQ(at(16, 3), (std::vector<int>{40, 40, 40}));
    const struct {
        int row;
        std::vector<int> swatch;
    } swatches[] = {{0, {0, 255, 0}}, {1, {255, 0, 255}}, {2, {255, 0, 0}}, {3, {128, 128, 128}}};
    for (const auto& swatch : swatches) {
        const int32_t top = 8 + 14 * swatch.row;
        EXPECT_EQ(at(4, top), swatch.swatch) << swatch.row;
        EXPECT_EQ(at(13, top + 9), swatch.swatch) << swatch.row;
        EXPECT_EQ(at(3, top), (std::vector<int>{40, 40, 40})) << swatch.row;
    }
    // "TARGET FOUND"'s T at twice the size: its top row across, then its stem.
    for (int32_t x = 18; x < 24; ++x) EXPECT_EQ(at(x, 8), (std::vector<int>(3, 255))) << x;
    EXPECT_EQ(at(18, 10), (std::vector<int>(3, 40)));
    EXPECT_EQ(at(20, 17), (std::vector<int>(3, 255)));
    // "IGNORED"'s I in the last row.
    for (int32_t x = 18; x < 24; ++x) EXPECT_EQ(at(x, 8 + 3 * 14), (std::vector<int>(3, 255)));
}

TEST(CdtTableView, PanelsOutlineEachEntrysBoxAndDimWhatLiesOutside) {
    rig::sensor::CdtChannelRecord first{-1, Channel()}, second{0x1001, Channel()};
    // Channel 2's entry 5: Cr 100 to 139, Cb 40 to 79.
    const uint8_t box[4] = {100, 139, 40, 79};
    std::copy(box, box + 4, second.channel.entries[5]);
    const pictures::RgbPicture one = cdt::TablePicture({first});
    const pictures::RgbPicture two = cdt::TablePicture({first, second});
    // 8 panels of 64 with gaps of 4 across after Cb's labels (16), 4 down
    // between the title (14) and Cr's labels (9), 12 between channels.
    EXPECT_EQ(one.width, 16 + 8 * 68);
    EXPECT_EQ(one.height, 14 + 4 * 68 - 4 + 9);
    EXPECT_EQ(two.height, 2 * 291 + 12);
    // Entry 5's panel of the second channel: left 16 + 5 * 68, top 303 (the
    // second channel) + 14. Cr 112 to 115 (column 28) and Cb 48 to 51 (row 51, Cb
    // growing upward) lie inside; Cr 100 to 103 (column 25) on its edge.
    const int32_t left = 16 + 5 * 68, top = 303 + 14;
    auto at = [](const pictures::RgbPicture& p, int32_t x, int32_t y) {
        const uint8_t* rgb = p.Pixel(x, y);
        return std::vector<int>{rgb[0], rgb[1], rgb[2]};
    };
    EXPECT_EQ(at(two, left + 25, top + 51), (std::vector<int>{255, 255, 255}));
    const std::vector<int> inside = at(two, left + 28, top + 51);
    // The same place in the first channel, whose entry 5 holds nothing, is
    // dimmed to 90 / 256.
    const std::vector<int> dimmed = at(two, left + 28, 14 + 51);
    EXPECT_NE(inside, (std::vector<int>{255, 255, 255}));
    for (int k = 0; k < 3; ++k) EXPECT_EQ(dimmed[k], inside[k] * 90 / 256) << k;
    // The entry's luminance range, "Y 40-47", in white in the corner: Y,
    // a space, then 4 and 0.
    const std::vector<std::string> art = {"#.#.....#.#.###", "#.#.....#.#.#.#", ".#......###.#.#",
                                          ".#........#.#.#", ".#........#.###"};
    for (size_t row = 0; row < art.size(); ++row)
        for (size_t column = 0; column < art[row].size(); ++column)
            if (art[row][column] == '#')
                EXPECT_EQ(at(two, left + 2 + int32_t(column), top + 2 + int32_t(row)),
                          (std::vector<int>{255, 255, 255}))
                    << column << "," << row;
            else
                EXPECT_NE(at(two, left + 2 + int32_t(column), top + 2 + int32_t(row)),
                          (std::vector<int>{255, 255, 255}))
                    << column << "," << row;
}

// The labels drawn by hand, '#' white and '.' the gap's grey 40, where
// they belong: each channel's title at twice the font's size, Cb's 255 and
// 0 beside each row, Cr's name and 255 under each panel of the last row.
struct Label {
    const char* what;
    int32_t left, top, scale;
    std::vector<std::string> art;
};

TEST(CdtTableView, TitlesAndAxisLabelsAreDrawnBesideThePanels) {
    rig::sensor::CdtChannelRecord first{-1, Channel()}, second{0x1001, Channel()};
    second.channel.bit = 16;
    const pictures::RgbPicture picture = cdt::TablePicture({first, second});
    const std::vector<Label> labels = {
        {"first channel's CH", 16, 2, 2, {"###.#.#", "#...#.#", "#...###", "#...#.#", "###.#.#"}},
        // "CHANNEL " is 8 glyphs of 4 columns, at twice the size.
        {"first channel's index", 16 + 8 * 8, 2, 2, {"###", "#.#", "#.#", "#.#", "###"}},
        {"second channel's index", 16 + 8 * 8, 303 + 2, 2, {".#.", "##.", ".#.", ".#.", "###"}},
        // "CHANNEL 1, BIT " is 15 glyphs.
        {"second channel's bit",
         16 + 15 * 8,
         303 + 2,
         2,
         {".#..###", "##..#..", ".#..###", ".#..#.#", "###.###"}},
        {"Cb's 255 beside the first row",
         3,
         14,
         1,
         {"###.###.###", "..#.#...#..", "###.###.###", "#.....#...#", "###.###.###"}},
        {"Cb beside the second row",
         7,
         14 + 68 + 29,
         1,
         {"###.#..", "#...#..", "#...###", "#...#.#", "###.###"}},
        {"Cb's 0 beside the last row",
         11,
         14 + 3 * 68 + 59,
         1,
         {"###", "#.#", "#.#", "#.#", "###"}},
        {"Cr under the last row's first panel",
         16 + 28,
         284,
         1,
         {"###....", "#...#.#", "#...##.", "#...#..", "###.#.."}},
        {"Cr's 255 under the second channel's last panel",
         16 + 7 * 68 + 53,
         303 + 284,
         1,
         {"###.###.###", "..#.#...#..", "###.###.###", "#.....#...#", "###.###.###"}},
    };
    for (const Label& label : labels) {
        for (size_t row = 0; row < label.art.size(); ++row)
            for (size_t column = 0; column < label.art[row].size(); ++column)
                for (int32_t dy = 0; dy < label.scale; ++dy)
                    for (int32_t dx = 0; dx < label.scale; ++dx) {
                        const int32_t x = label.left + label.scale * int32_t(column) + dx;
                        const int32_t y = label.top + label.scale * int32_t(row) + dy;
                        const uint8_t* rgb = picture.Pixel(x, y);
                        const int expected = label.art[row][column] == '#' ? 255 : 40;
                        EXPECT_EQ((std::vector<int>{rgb[0], rgb[1], rgb[2]}),
                                  (std::vector<int>(3, expected)))
                            << label.what << " at " << x << "," << y;
                    }
    }
}

TEST(CdtTableView, ListsEveryEntryOfEveryChannel) {
    rig::sensor::CdtChannelRecord first{-1, Channel()};
    const std::string listing = cdt::TableListing({first});
    EXPECT_EQ(listing.substr(0, listing.find("   12")),
              "channel 0: bit 2, no sensor named\n"
              "entry  Y        Cr        Cb\n"
              "    0  0-7      nothing\n    1  8-15     nothing\n    2  16-23    nothing\n"
              "    3  24-31    nothing\n    4  32-39    nothing\n    5  40-47    nothing\n"
              "    6  48-55    nothing\n    7  56-63    nothing\n    8  64-71    nothing\n"
              "    9  72-79    nothing\n   10  80-87    nothing\n   11  88-95    nothing\n");
    EXPECT_NE(listing.find("   12  96-103   150-200   100-150\n   13  104-111  nothing\n"),
              std::string::npos);
    EXPECT_NE(listing.find("   31  248-255  nothing\n"), std::string::npos);
}

}  // namespace
