/*
 * Compares a ball colour table learnt from marked scene frames with a fixed one, and times the
 * learning from picture files. Registration does the learning and measuring at once, writes the
 * pictures and leaves scores and paths in one shared Figures. The timed function later reads the
 * paths from it and the table rows read the scores, so RegisterColourTableBenchmarks must succeed
 * before either of them runs.
 */
#include "bench/ColourTableBenchmarks.h"

#include <cstdio>
#include <string>
#include <vector>

#include "pictures/PngWriter.h"
#include "rig/sensor/ColorTable.h"
#include "rig/sensor/FrameSynthesis.h"
#include "sources/Scene.h"
#include "tools/cdt/Learn.h"
#include "tools/cdt/MarkedFrame.h"
#include "tools/cdt/Measure.h"

namespace bench {

namespace {

// Frames 0 to 2 of the scene are learnt from; 3 to 22 are measured.
const int LEARNT_FRAMES = 3;
const int MEASURED_FRAMES = 20;
// The object's ball channel: Cr 150 to 230 and Cb 120 to 190, Cr from 160
// in entries 20 to 31.
const uint8_t FIXED_LOWER[4] = {150, 230, 120, 190};
const uint8_t FIXED_UPPER[4] = {160, 230, 120, 190};
// These limits decide whether a row is met, while AddColourTableRows spells them out again as
// text, so the two must change together.
const double RECALL_TARGET = 0.99;
const double FALSE_POSITIVE_TARGET = 0.005;
const int32_t TIMED_WIDTH = 640, TIMED_HEIGHT = 480;
const int TIMED_PICTURES = 20;
// One second in nanoseconds, the unit the measured time is compared in.
const double LEARNING_TARGET_NS = 1e9;

// The two path lists run in step: masks[i] marks the ball in pictures[i].
struct Figures {
    cdt::ChannelScore learnt;
    cdt::ChannelScore fixed;
    std::vector<std::string> pictures;
    std::vector<std::string> masks;
};

// The benchmark function receives only its state, so the scores and paths reach it through this
// one static object, made on the first call.
Figures& Bench() {
    static Figures figures;
    return figures;
}

// Picture and mask are drawn with the same scene, index and size, so that each mask pixel belongs
// to the picture pixel at the same place.
cdt::MarkedFrame SceneFrame(int64_t index, int32_t width, int32_t height) {
    pictures::RgbPicture picture, mask;
    sources::DrawScene(sources::DIM_WARM_SCENE, index, width, height, &picture);
    sources::DrawSceneMask(sources::DIM_WARM_SCENE, "ball", index, width, height, &mask);
    cdt::MarkedFrame frame;
    cdt::MarkPicture(picture, mask, &frame);
    return frame;
}

// Entries 0 to 19 take the lower limits and the rest the upper ones. The two sets differ only in
// their first value, 150 against 160.
rig::sensor::ColorChannel FixedBallChannel() {
    rig::sensor::ColorChannel channel;
    channel.bit = 1;
    for (int n = 0; n < rig::sensor::COLOR_TABLE_ENTRIES; ++n)
        for (int k = 0; k < 4; ++k)
            channel.entries[n][k] = n < 20 ? FIXED_LOWER[k] : FIXED_UPPER[k];
    return channel;
}

bool WritePicture(const std::string& path, const pictures::RgbPicture& picture) {
    std::string error;
    if (pictures::WritePngFile(path, picture.rgb.data(), picture.width, picture.height, 3, &error))
        return true;
    std::fprintf(stderr, "vedrolux-bench: %s\n", error.c_str());
    return false;
}

// Learning as vedrolux-cdt learn does it: the files read, made into frames
// and marked, the channel learnt.
void LearnFromFiles(benchmark::State& state) {
    const Figures& figures = Bench();
    // The frame size is half the picture's, 320x240 for 640x480, the same ratio at which the scene
    // frames below are drawn.
    cdt::Framing size;
    size.width = TIMED_WIDTH / 2;
    size.height = TIMED_HEIGHT / 2;
    for (auto _ : state) {
        // The frames are made anew in each iteration, so reading and marking the files is part of
        // the measured time along with the learning.
        std::vector<cdt::MarkedFrame> frames(figures.pictures.size());
        std::string error;
        for (size_t i = 0; i < frames.size(); ++i)
            if (!cdt::LoadMarkedFrame(figures.pictures[i], figures.masks[i], size, &frames[i],
                                      &error))
                state.SkipWithError(error.c_str());
        cdt::LearntChannel learnt;
        if (!cdt::LearnChannel(frames, 1, cdt::LearnSettings(), &learnt, &error))
            state.SkipWithError(error.c_str());
        // Keeps the compiler from dropping work whose result nobody reads.
        benchmark::DoNotOptimize(learnt);
    }
}

}  // namespace

bool RegisterColourTableBenchmarks(const std::string& directory, int repetitions) {
    Figures& figures = Bench();
    const rig::sensor::FrameSize size = rig::sensor::DEFAULT_FRAME_SIZE;
    std::vector<cdt::MarkedFrame> learnFrom, measureOn;
    // The scene is drawn at twice the default frame size in both directions. The index ranges of
    // the two loops do not overlap, so no measured frame was learnt from.
    for (int i = 0; i < LEARNT_FRAMES; ++i)
        learnFrom.push_back(SceneFrame(i, 2 * size.width, 2 * size.height));
    for (int i = LEARNT_FRAMES; i < LEARNT_FRAMES + MEASURED_FRAMES; ++i)
        measureOn.push_back(SceneFrame(i, 2 * size.width, 2 * size.height));
    cdt::LearntChannel learnt;
    std::string error;
    if (!cdt::LearnChannel(learnFrom, 1, cdt::LearnSettings(), &learnt, &error)) {
        std::fprintf(stderr, "vedrolux-bench: learning the dim ball: %s\n", error.c_str());
        return false;
    }
    // Both channels are scored in one call on the same frames. The scores are read back by
    // position, 0 for the learnt channel and 1 for the fixed one, so the order of this list
    // matters.
    const cdt::TableScores scores = cdt::MeasureTable(
        {cdt::MeasuredChannel{0, learnt.channel}, cdt::MeasuredChannel{0, FixedBallChannel()}},
        measureOn);
    figures.learnt = scores.all[0];
    figures.fixed = scores.all[1];

    // Picture 7 becomes dim-07.png with its mask dim-07-ball.png. A failed write ends the
    // registration, so the timing is not registered with files missing.
    for (int i = 0; i < TIMED_PICTURES; ++i) {
        pictures::RgbPicture picture, mask;
        sources::DrawScene(sources::DIM_WARM_SCENE, i, TIMED_WIDTH, TIMED_HEIGHT, &picture);
        sources::DrawSceneMask(sources::DIM_WARM_SCENE, "ball", i, TIMED_WIDTH, TIMED_HEIGHT, &mask);
        char name[64];
        std::snprintf(name, sizeof name, "/dim-%02d", i);
        figures.pictures.push_back(directory + name + ".png");
        figures.masks.push_back(directory + name + "-ball.png");
        if (!WritePicture(figures.pictures.back(), picture) ||
            !WritePicture(figures.masks.back(), mask))
            return false;
    }
    // Each repetition is registered under the same name, the one AddColourTableRows looks up.
    for (int r = 0; r < repetitions; ++r)
        Results::Instance().Register("Cdt/learn20", LearnFromFiles, 0, 1);
    return true;
}

void AddColourTableRows(Table& table) {
    const Figures& f = Bench();
    const std::string size = Format("%dx%d", rig::sensor::DEFAULT_FRAME_SIZE.width,
                                    rig::sensor::DEFAULT_FRAME_SIZE.height);
    // Learnt from three marked frames, counted on twenty others.
    const char* picture = "ball-dim";
    const double recall = f.learnt.Recall(), fixedRecall = f.fixed.Recall();
    const double falses = f.learnt.FalsePositiveRate(), fixedFalses = f.fixed.FalsePositiveRate();
    table.Row(Format("learnt, %s %s: ball found", picture, size.c_str()),
              Format("%.2f%%", 100 * recall), Format("fixed %.2f%%", 100 * fixedRecall), "",
              ">= 99%", Met(recall >= RECALL_TARGET));
    table.Row(Format("learnt, %s %s: false pos.", picture, size.c_str()),
              Format("%.3f%%", 100 * falses), Format("fixed %.3f%%", 100 * fixedFalses), "",
              "<= 0.5%", Met(falses <= FALSE_POSITIVE_TARGET));
    Results& results = Results::Instance();
    // Without a timing under this name the learning row is left out; the two quality rows above
    // are already in the table.
    if (!results.Has("Cdt/learn20")) return;
    const double learning = results.Time("Cdt/learn20");
    // The share is of the one-second target: 250 ms is 2.5e8 ns and shows as 25.0%.
    table.Row(Format("learning from 20 PNG of %dx%d", TIMED_WIDTH, TIMED_HEIGHT),
              FormatTime(learning), "1 s", Format("%.1f%%", 100 * learning / LEARNING_TARGET_NS),
              "< 1 s", Met(learning < LEARNING_TARGET_NS));
}

}  // namespace bench
