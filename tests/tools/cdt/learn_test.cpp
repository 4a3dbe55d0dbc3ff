// Learning a channel: ranges known by hand from samples laid out by hand,
// through the same files a developer gives (a frame block with its mask, a
// picture with its mask), and in memory for the settings.
#include "tools/cdt/Learn.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/FbkBuilder.h"
#include "tests/support/ObjectOnHost.h"
#include "tools/cdt/MarkedFrame.h"

namespace {

using Entry = std::array<int, 4>;
const Entry EMPTY = {255, 0, 255, 0};

// The channel's 32 entries, each {Cr min, Cr max, Cb min, Cb max}.
std::vector<Entry> EntriesOf(const rig::sensor::ColorChannel& channel) {
    std::vector<Entry> entries;
    for (const uint8_t* e : channel.entries) entries.push_back({e[0], e[1], e[2], e[3]});
    return entries;
}

// Every entry empty but the ones given.
std::vector<Entry> Expected(const std::vector<std::pair<int, Entry>>& set) {
    std::vector<Entry> entries(32, EMPTY);
    for (const auto& entry : set) entries[entry.first] = entry.second;
    return entries;
}

void WritePpm(const std::string& path, int width, int height,
              const std::vector<std::array<uint8_t, 3>>& pixels) {
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    for (const auto& pixel : pixels) std::fwrite(pixel.data(), 1, 3, file);
    std::fclose(file);
}

const std::array<uint8_t, 3> WHITE = {255, 255, 255}, BLACK = {0, 0, 0}, GREY = {128, 128, 128};

// One LAYER_M sample of the hand-built block and the mark of its 2 x 2
// mask pixels: 'T' white, 'O' black, 'G' grey, 'M' half white, half black.
struct HandSample {
    int x, y;
    int luminance, cr, cb;
    char mark;
};

// LAYER_H 16 x 8, so LAYER_M 8 x 4. Samples not listed are Y 200, Cr and
// Cb 128 and not the target.
const HandSample HAND_SAMPLES[] = {
    // Entry 2 (Y 16 to 23), at both clip limits: Cr 0 to 10, Cb 200 to 255.
    {0, 0, 16, 0, 200, 'T'},
    {1, 0, 20, 10, 255, 'T'},
    {2, 0, 23, 5, 250, 'T'},
    // Entry 4 (Y 32 to 39): Cr 20 to 30, Cb 100 to 120.
    {3, 0, 32, 20, 100, 'T'},
    {4, 0, 39, 30, 120, 'T'},
    // Entry 5: one sample, fewer than the two asked for.
    {5, 0, 44, 25, 110, 'T'},
    // In entry 2 but grey, black or half marked: none of them counts.
    {6, 0, 18, 128, 128, 'G'},
    {7, 0, 19, 200, 10, 'O'},
    {0, 1, 21, 100, 100, 'M'},
};

TEST(CdtLearn, FrameBlockAndMaskGiveTheRangesWorkedOutByHand) {
    testsupport::ScratchDir dir;
    testsupport::FbkBuilder block = testsupport::FbkBuilder::Standard(16, 8);
    block.Fill(1, [](int sub, int, int) { return sub == 0 ? 200 : 128; });
    std::vector<std::array<uint8_t, 3>> mask(16 * 8, BLACK);
    for (const HandSample& s : HAND_SAMPLES) {
        block.At(1, 0, s.x, s.y) = static_cast<uint8_t>(s.luminance);
        block.At(1, 1, s.x, s.y) = static_cast<uint8_t>(s.cr);
        block.At(1, 2, s.x, s.y) = static_cast<uint8_t>(s.cb);
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) {
                std::array<uint8_t, 3> pixel = s.mark == 'T'   ? WHITE
                                               : s.mark == 'G' ? GREY
                                               : s.mark == 'M' ? (dx == 0 ? WHITE : BLACK)
                                                               : BLACK;
                mask[(2 * s.y + dy) * 16 + 2 * s.x + dx] = pixel;
            }
    }
    block.WriteFile(dir.File("hand.fbk"));
    WritePpm(dir.File("hand-mask.ppm"), 16, 8, mask);

    cdt::MarkedFrame frame;
    std::string error;
    ASSERT_TRUE(cdt::LoadMarkedFrame(dir.File("hand.fbk"), dir.File("hand-mask.ppm"),
                                     cdt::Framing(), &frame, &error))
        << error;
    cdt::LearnSettings settings;
    settings.margin = 2;
    settings.minSamples = 2;
    cdt::LearntChannel learnt;
    ASSERT_TRUE(cdt::LearnChannel({frame}, 4, settings, &learnt, &error)) << error;

    EXPECT_EQ(learnt.channel.bit, 4);
    EXPECT_EQ(learnt.targetSamples, 6);
    // Entry 2 with the margin, clipped at 0 and 255; entry 3, with no
    // target, halfway between 2 and 4 before the margin (Cb max 187.5 rounds
    // up to 188); entry 5 copies entry 4; the rest detect nothing.
    EXPECT_EQ(EntriesOf(learnt.channel), Expected({{2, {0, 12, 198, 255}},
                                                   {3, {8, 22, 148, 190}},
                                                   {4, {18, 32, 98, 122}},
                                                   {5, {18, 32, 98, 122}}}));
    EXPECT_EQ(learnt.origin[2], cdt::ENTRY_LEARNT);
    EXPECT_EQ(learnt.origin[3], cdt::ENTRY_INTERPOLATED);
    EXPECT_EQ(learnt.origin[5], cdt::ENTRY_COPIED);
    EXPECT_EQ(learnt.origin[1], cdt::ENTRY_EMPTY);
    EXPECT_EQ(learnt.origin[25], cdt::ENTRY_EMPTY);
}

// A picture goes through the camera's own conversion: (170, 0, 0) is
// Y = 0.51 * 170 / 1.7 = 51, Cr = 128 + 119 * 128 / 255 = 187.7,
// Cb = 128 - 51 * 128 / 255 = 102.4; grey 100 is Y 100, Cr and Cb 128.
TEST(CdtLearn, PictureIsJudgedInTheCameraColours) {
    testsupport::ScratchDir dir;
    // 32 x 8: LAYER_H 16 x 4, LAYER_M 8 x 2, each sample 4 x 4 pixels.
    std::vector<std::array<uint8_t, 3>> picture, mask;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 32; ++x) {
            picture.push_back(x < 16 ? std::array<uint8_t, 3>{170, 0, 0}
                                     : std::array<uint8_t, 3>{100, 100, 100});
            mask.push_back(x < 16 ? WHITE : BLACK);
        }
    WritePpm(dir.File("red.ppm"), 32, 8, picture);
    WritePpm(dir.File("red-mask.ppm"), 32, 8, mask);
    cdt::Framing size;
    size.width = 16;
    size.height = 4;
    cdt::MarkedFrame frame;
    std::string error;
    ASSERT_TRUE(
        cdt::LoadMarkedFrame(dir.File("red.ppm"), dir.File("red-mask.ppm"), size, &frame, &error))
        << error;
    ASSERT_EQ(frame.width, 8);
    ASSERT_EQ(frame.height, 2);
    cdt::LearnSettings settings;
    settings.margin = 0;
    settings.minSamples = 1;
    cdt::LearntChannel learnt;
    ASSERT_TRUE(cdt::LearnChannel({frame}, 1, settings, &learnt, &error)) << error;
    EXPECT_EQ(learnt.targetSamples, 8);
    EXPECT_EQ(EntriesOf(learnt.channel), Expected({{6, {188, 188, 102, 102}}}));
}

// A raw dump is LAYER_H with six sub-rows a row: LAYER_M is made from it as
// the camera makes it, each sample the 2 x 2 mean rounded halves up, and
// the samples under the tag row are ignored whatever the mask says.
TEST(CdtLearn, RawDumpGivesTheCamerasLayerMAndIgnoresTheTagRow) {
    testsupport::ScratchDir dir;
    const int width = 16, height = 8;
    std::vector<uint8_t> dump(6 * width * height);
    auto at = [&](int band, int x, int y) -> uint8_t& { return dump[(6 * y + band) * width + x]; };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            at(0, x, y) = 200;
            at(1, x, y) = 128;
            at(2, x, y) = 128;
        }
    std::vector<std::array<uint8_t, 3>> mask(width * height, BLACK);
    // LAYER_M samples 0 to 3 of row 0: Y (100 + 101 + 101 + 101) / 4 =
    // 100.75, 101; Cr 150.5, 151; Cb 90.5, 91.
    for (int x = 0; x < 8; ++x) {
        at(0, x, 0) = static_cast<uint8_t>(x % 2 == 0 ? 100 : 101);
        at(0, x, 1) = 101;
        at(1, x, 0) = at(1, x, 1) = static_cast<uint8_t>(x % 2 == 0 ? 150 : 151);
        at(2, x, 0) = 90;
        at(2, x, 1) = 91;
        mask[x] = mask[width + x] = WHITE;
    }
    // LAYER_M sample 0 of the last row lies under the tag row: marked, but
    // its Cr and Cb of 10 must not count.
    for (int y = 6; y < 8; ++y)
        for (int x = 0; x < 2; ++x) {
            at(0, x, y) = 101;
            at(1, x, y) = at(2, x, y) = 10;
            mask[y * width + x] = WHITE;
        }
    FILE* file = std::fopen(dir.File("LAYER_H.RAW").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(dump.data(), 1, dump.size(), file);
    std::fclose(file);
    WritePpm(dir.File("mask.ppm"), width, height, mask);

    cdt::Framing size;
    size.width = width;
    size.height = height;
    cdt::MarkedFrame frame;
    std::string error;
    ASSERT_TRUE(
        cdt::LoadMarkedFrame(dir.File("LAYER_H.RAW"), dir.File("mask.ppm"), size, &frame, &error))
        << error;
    ASSERT_EQ(frame.width, 8);
    ASSERT_EQ(frame.height, 4);
    EXPECT_EQ(frame.marks[3 * 8], cdt::MARK_IGNORED);
    cdt::LearnSettings settings;
    settings.margin = 0;
    settings.minSamples = 1;
    cdt::LearntChannel learnt;
    ASSERT_TRUE(cdt::LearnChannel({frame}, 1, settings, &learnt, &error)) << error;
    EXPECT_EQ(learnt.targetSamples, 4);
    EXPECT_EQ(EntriesOf(learnt.channel), Expected({{12, {151, 151, 91, 91}}}));

    // Without --size the length must tell it: 768 bytes fit 16 x 8 and
    // 32 x 4, neither 4:3.
    EXPECT_FALSE(cdt::LoadMarkedFrame(dir.File("LAYER_H.RAW"), dir.File("mask.ppm"), cdt::Framing(),
                                      &frame, &error));
    EXPECT_EQ(error.substr(0, dir.File("LAYER_H.RAW: 768 bytes fit 2 sizes").size()),
              dir.File("LAYER_H.RAW: 768 bytes fit 2 sizes"));
}

// A frame block's or dump's mask may be LAYER_M's size (a pixel a sample),
// LAYER_H's (2 x 2) or the picture's (4 x 4): each marks the same samples.
// LAYER_H 16 x 8, so LAYER_M 8 x 4: columns 0 to 2 the target, 3 and 4
// grey, 5 to 7 not the target; a dump's samples 0 to 5 of the last row lie
// under the tag row and are ignored whatever the mask says.
TEST(CdtLearn, LayerMaskOfEachAcceptedSizeMarksTheSameSamples) {
    testsupport::ScratchDir dir;
    testsupport::FbkBuilder::Standard(16, 8).WriteFile(dir.File("frame.fbk"));
    FILE* file = std::fopen(dir.File("LAYER_H.RAW").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    const std::vector<uint8_t> dump(6 * 16 * 8, 128);
    std::fwrite(dump.data(), 1, dump.size(), file);
    std::fclose(file);
    auto markOf = [](int x) { return x < 3 ? 'T' : x < 5 ? 'G' : 'O'; };
    const struct {
        const char* input;
        int factor;
    } cases[] = {{"frame.fbk", 1},   {"frame.fbk", 2},   {"frame.fbk", 4},
                 {"LAYER_H.RAW", 1}, {"LAYER_H.RAW", 2}, {"LAYER_H.RAW", 4}};
    for (const auto& c : cases) {
        const int width = 8 * c.factor, height = 4 * c.factor;
        std::vector<std::array<uint8_t, 3>> mask;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const char mark = markOf(x / c.factor);
                mask.push_back(mark == 'T' ? WHITE : mark == 'G' ? GREY : BLACK);
            }
        const std::string maskPath = dir.File("mask-" + std::to_string(c.factor) + ".ppm");
        WritePpm(maskPath, width, height, mask);
        cdt::Framing size;
        size.width = 16;
        size.height = 8;
        cdt::MarkedFrame frame;
        std::string error;
        ASSERT_TRUE(cdt::LoadMarkedFrame(dir.File(c.input), maskPath, size, &frame, &error))
            << c.input << " " << c.factor << ": " << error;
        const bool dumped = std::string(c.input) == "LAYER_H.RAW";
        std::vector<uint8_t> expected;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) {
                const char mark = dumped && y == 3 && x < 6 ? 'G' : markOf(x);
                expected.push_back(mark == 'T'   ? cdt::MARK_TARGET
                                   : mark == 'G' ? cdt::MARK_IGNORED
                                                 : cdt::MARK_OTHER);
            }
        EXPECT_EQ(frame.marks, expected) << c.input << " " << c.factor;
    }

    // Any other size is refused, the line naming the sizes that would do.
    WritePpm(dir.File("odd.ppm"), 12, 6, std::vector<std::array<uint8_t, 3>>(12 * 6, WHITE));
    for (const char* input : {"frame.fbk", "LAYER_H.RAW"}) {
        cdt::Framing size;
        size.width = 16;
        size.height = 8;
        cdt::MarkedFrame frame;
        std::string error;
        EXPECT_FALSE(
            cdt::LoadMarkedFrame(dir.File(input), dir.File("odd.ppm"), size, &frame, &error));
        EXPECT_EQ(error, dir.File("odd.ppm") + ": the mask is 12x6, not the size of LAYER_M of " +
                             dir.File(input) +
                             " (8x4), of its LAYER_H (16x8) or of its picture (32x16)");
    }

    // Told by the mask's header, before its pixels are read: a mask of a
    // header alone gets the same line, not its reader's.
    testsupport::WriteFile(dir.File("header.ppm"), std::string("P6\n12 6\n255\n"));
    for (const char* input : {"frame.fbk", "LAYER_H.RAW"}) {
        cdt::Framing size;
        size.width = 16;
        size.height = 8;
        cdt::MarkedFrame frame;
        std::string error;
        EXPECT_FALSE(
            cdt::LoadMarkedFrame(dir.File(input), dir.File("header.ppm"), size, &frame, &error));
        EXPECT_EQ(error, dir.File("header.ppm") +
                             ": the mask is 12x6, not the size of LAYER_M of " + dir.File(input) +
                             " (8x4), of its LAYER_H (16x8) or of its picture (32x16)");
    }
    WritePpm(dir.File("picture.ppm"), 32, 8, std::vector<std::array<uint8_t, 3>>(32 * 8, WHITE));
    cdt::MarkedFrame frame;
    std::string error;
    EXPECT_FALSE(cdt::LoadMarkedFrame(dir.File("picture.ppm"), dir.File("header.ppm"),
                                      cdt::Framing(), &frame, &error));
    EXPECT_EQ(error, dir.File("header.ppm") + ": the mask is 12x6, its picture " +
                         dir.File("picture.ppm") + " is 32x8");
}

TEST(CdtLearn, MaskPixelsAreWhiteBlackOrIgnored) {
    const struct {
        std::array<uint8_t, 3> rgb;
        cdt::Mark mark;
    } rows[] = {
        {{255, 255, 255}, cdt::MARK_TARGET},  {{192, 200, 250}, cdt::MARK_TARGET},
        {{191, 255, 255}, cdt::MARK_IGNORED}, {{128, 128, 128}, cdt::MARK_IGNORED},
        {{255, 0, 0}, cdt::MARK_IGNORED},     {{63, 63, 63}, cdt::MARK_OTHER},
        {{0, 63, 10}, cdt::MARK_OTHER},       {{0, 64, 0}, cdt::MARK_IGNORED},
    };
    for (const auto& row : rows)
        EXPECT_EQ(cdt::MarkOfPixel(row.rgb.data()), row.mark)
            << int(row.rgb[0]) << "," << int(row.rgb[1]) << "," << int(row.rgb[2]);
}

// A picture of another shape is fitted as the camera fits it: cropped by
// default, so what lies outside the camera's view is not learnt.
TEST(CdtLearn, PictureOfAnotherShapeIsFittedAsTheCameraFitsIt) {
    testsupport::ScratchDir dir;
    // 64 x 8 for a camera picture of 32 x 8: red (the target) in the outer
    // quarters, grey between.
    std::vector<std::array<uint8_t, 3>> picture, mask;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool red = x < 16 || x >= 48;
            picture.push_back(red ? std::array<uint8_t, 3>{170, 0, 0}
                                  : std::array<uint8_t, 3>{100, 100, 100});
            mask.push_back(red ? WHITE : BLACK);
        }
    WritePpm(dir.File("wide.ppm"), 64, 8, picture);
    WritePpm(dir.File("wide-mask.ppm"), 64, 8, mask);
    const struct {
        pictures::PictureFit fit;
        int targets, others, ignored;
    } rows[] = {
        // The centre 32 x 8: all grey.
        {pictures::FIT_CROP, 0, 16, 0},
        // Squeezed to 32 x 8: two red samples at each end of both rows.
        {pictures::FIT_STRETCH, 8, 8, 0},
        // 32 x 4 between borders of 2 rows: every sample touches a border.
        {pictures::FIT_PAD, 0, 0, 16},
    };
    for (const auto& row : rows) {
        cdt::Framing framing;
        framing.width = 16;
        framing.height = 4;
        framing.fit = row.fit;
        cdt::MarkedFrame frame;
        std::string error;
        ASSERT_TRUE(cdt::LoadMarkedFrame(dir.File("wide.ppm"), dir.File("wide-mask.ppm"), framing,
                                         &frame, &error))
            << error;
        int counts[3] = {};
        for (uint8_t mark : frame.marks) ++counts[mark];
        EXPECT_EQ(counts[cdt::MARK_TARGET], row.targets) << pictures::PictureFitName(row.fit);
        EXPECT_EQ(counts[cdt::MARK_OTHER], row.others) << pictures::PictureFitName(row.fit);
        EXPECT_EQ(counts[cdt::MARK_IGNORED], row.ignored) << pictures::PictureFitName(row.fit);
    }
}

// One frame in memory: `count` target samples per value list, all in one
// entry.
cdt::MarkedFrame Frame(const std::vector<std::array<int, 3>>& targets) {
    cdt::MarkedFrame frame;
    frame.width = static_cast<int32_t>(targets.size());
    frame.height = 1;
    for (const auto& t : targets) {
        frame.y.push_back(static_cast<uint8_t>(t[0]));
        frame.cr.push_back(static_cast<uint8_t>(t[1]));
        frame.cb.push_back(static_cast<uint8_t>(t[2]));
        frame.marks.push_back(cdt::MARK_TARGET);
    }
    return frame;
}

struct SettingsCase {
    const char* name;
    std::vector<std::array<int, 3>> targets;
    int margin;
    double coverage;
    int64_t minSamples;
    std::vector<std::pair<int, Entry>> expected;
};

class CdtLearnSettings : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(CdtLearnSettings, GiveTheRangesWorkedOutByHand) {
    const SettingsCase& c = GetParam();
    cdt::LearnSettings settings;
    settings.margin = c.margin;
    settings.coverage = c.coverage;
    settings.minSamples = c.minSamples;
    cdt::LearntChannel learnt;
    std::string error;
    ASSERT_TRUE(cdt::LearnChannel({Frame(c.targets)}, 1, settings, &learnt, &error)) << error;
    EXPECT_EQ(EntriesOf(learnt.channel), Expected(c.expected));
}

const std::vector<std::array<int, 3>> TEN_AND_AN_OUTLIER = {
    {80, 100, 50}, {81, 101, 51}, {82, 102, 52}, {83, 103, 53}, {84, 104, 54},
    {85, 105, 55}, {86, 106, 56}, {87, 107, 57}, {87, 108, 58}, {80, 200, 9},
};

INSTANTIATE_TEST_SUITE_P(
    Cases, CdtLearnSettings,
    ::testing::Values(
        // Entry 10 (Y 80 to 87) holds all ten.
        SettingsCase{"AllKept", TEN_AND_AN_OUTLIER, 0, 1.0, 1, {{10, {100, 200, 9, 58}}}},
        // 0.8 keeps 8 of 10: one trimmed from each end of Cr and of Cb.
        SettingsCase{
            "CoverageTrimsBothEnds", TEN_AND_AN_OUTLIER, 0, 0.8, 1, {{10, {101, 108, 50, 57}}}},
        // 0.85 trims floor(10 * 0.075) = 0.
        SettingsCase{"CoverageTrimsWholeSamplesOnly",
                     TEN_AND_AN_OUTLIER,
                     0,
                     0.85,
                     1,
                     {{10, {100, 200, 9, 58}}}},
        SettingsCase{"MarginWidens", TEN_AND_AN_OUTLIER, 5, 0.8, 1, {{10, {96, 113, 45, 62}}}},
        // Two learnt entries three apart: the two between are a third and
        // two thirds of the way, rounded.
        SettingsCase{"GapsInterpolated",
                     {{8, 10, 40}, {8, 10, 40}, {32, 40, 10}, {32, 40, 10}},
                     0,
                     1.0,
                     2,
                     {{1, {10, 10, 40, 40}},
                      {2, {20, 20, 30, 30}},
                      {3, {30, 30, 20, 20}},
                      {4, {40, 40, 10, 10}}}},
        // Samples at 0 and 255 stay there with any margin.
        SettingsCase{"ClippedAtTheLimits",
                     {{255, 0, 255}, {255, 255, 0}},
                     9,
                     1.0,
                     1,
                     {{31, {0, 255, 0, 255}}}}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) { return info.param.name; });

TEST(CdtLearn, TooFewSamplesEverywhereIsAnError) {
    cdt::LearnSettings settings;
    settings.minSamples = 3;
    cdt::LearntChannel learnt;
    std::string error;
    EXPECT_FALSE(cdt::LearnChannel({Frame({{8, 1, 1}, {8, 1, 1}, {16, 1, 1}})}, 1, settings,
                                   &learnt, &error));
    EXPECT_EQ(error, "3 target samples, and no luminance entry has 3 of them");
}

}  // namespace
