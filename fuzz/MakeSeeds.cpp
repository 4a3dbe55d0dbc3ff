// vedrolux-fuzz-seeds DIR: writes the seed corpus of every target into
// DIR/<target>. The block targets (fuzz_notify, fuzz_writers, fuzz_blockfile,
// fuzz_framepictures)
// get the same blocks: well-formed frames of a few edge sizes and formats,
// and the hostile shapes a camera would never send; the reader targets get
// tiny pictures (PictureSeeds.cpp). All stay small, so the fuzzer's inputs
// stay small and fast.
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/PictureSeeds.h"
#include "tests/support/FbkBuilder.h"

namespace {

using testsupport::FbkBuilder;
using testsupport::LayerShape;

struct Seed {
    std::string name;
    std::vector<uint8_t> bytes;
};

// A frame whose samples differ by layer, band, column and row, with a tag row.
FbkBuilder Patterned(const LayerShape (&layers)[4], uint32_t number) {
    FbkBuilder frame(layers, number);
    for (int layer = 0; layer < 4; ++layer)
        frame.Fill(layer,
                   [&](int sub, int x, int y) { return layer * 61 + sub * 37 + x * 5 + y * 13; });
    if (layers[0].width >= 12 && layers[0].height > 0 &&
        (layers[0].format == 19 || layers[0].format == 24)) {
        const uint8_t freq[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        frame.SetTag(0x1234, freq);
    }
    return frame;
}

std::vector<Seed> Seeds() {
    std::vector<Seed> seeds;
    auto add = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
        seeds.push_back({name, bytes});
    };
    const LayerShape standard[4] = {{24, 16, 8}, {19, 8, 4}, {19, 4, 2}, {20, 8, 4}};
    const LayerShape odd[4] = {{24, 13, 5}, {19, 7, 3}, {24, 3, 1}, {20, 7, 3}};
    const LayerShape narrow[4] = {{24, 12, 1}, {19, 1, 1}, {19, 1, 1}, {20, 1, 1}};
    const LayerShape hWithoutDetail[4] = {{19, 16, 4}, {19, 8, 2}, {19, 4, 1}, {20, 8, 2}};
    const LayerShape cWithColour[4] = {{24, 12, 2}, {19, 6, 1}, {19, 3, 1}, {24, 6, 1}};
    add("standard-16x8", Patterned(standard, 5).Bytes());
    add("odd-13x5", Patterned(odd, 0xabcdef12).Bytes());
    add("narrow-12x1", Patterned(narrow, 1).Bytes());
    add("layer-h-format-19", Patterned(hWithoutDetail, 2).Bytes());
    add("layer-c-format-24", Patterned(cWithColour, 3).Bytes());

    // Hostile shapes, each on the standard frame.
    add("records-only", std::vector<uint8_t>(192 + 4 * 32, 0));
    add("shorter-than-records", std::vector<uint8_t>(192 + 4 * 32 - 1, 0x18));
    for (int layer = 0; layer < 4; ++layer) {
        const std::string suffix = "-layer" + std::to_string(layer);
        FbkBuilder unknown = Patterned(standard, 6);
        unknown.SetRecordWord(layer, 0, 21);
        add("unknown-format" + suffix, unknown.Bytes());
        FbkBuilder negative = Patterned(standard, 7);
        negative.SetRecordWord(layer, 20, -16);
        add("negative-width" + suffix, negative.Bytes());
        FbkBuilder zero = Patterned(standard, 8);
        zero.SetRecordWord(layer, 24, 0);
        add("zero-height" + suffix, zero.Bytes());
        FbkBuilder past = Patterned(standard, 9);
        past.SetRecordWord(layer, 12, static_cast<int32_t>(past.Bytes().size()) + 1);
        add("offset-past-end" + suffix, past.Bytes());
        // 0x10000 x 0x10000 samples: 2^32 of them, 6 * 2^32 bytes.
        FbkBuilder huge = Patterned(standard, 10);
        huge.SetRecordWord(layer, 20, 0x10000);
        huge.SetRecordWord(layer, 24, 0x10000);
        add("size-over-32-bits" + suffix, huge.Bytes());
    }
    FbkBuilder overrun = Patterned(standard, 11);
    overrun.Bytes().pop_back();
    add("last-layer-overruns-by-one", overrun.Bytes());
    return seeds;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vedrolux-fuzz-seeds DIR\n");
        return 2;
    }
    const std::string root = argv[1];
    mkdir(root.c_str(), 0777);
    for (const char* target :
         {"fuzz_notify", "fuzz_writers", "fuzz_blockfile", "fuzz_framepictures"}) {
        const std::string dir = root + "/" + target;
        mkdir(dir.c_str(), 0777);
        for (const Seed& seed : Seeds()) {
            const std::string path = dir + "/" + seed.name + ".fbk";
            FILE* file = std::fopen(path.c_str(), "wb");
            if (file == nullptr ||
                std::fwrite(seed.bytes.data(), 1, seed.bytes.size(), file) != seed.bytes.size() ||
                std::fclose(file) != 0) {
                std::fprintf(stderr, "vedrolux-fuzz-seeds: %s: cannot write\n", path.c_str());
                return 1;
            }
        }
    }
    for (const char* target : {"fuzz_png", "fuzz_jpeg", "fuzz_ppm", "fuzz_bmp", "fuzz_exif"})
        mkdir((root + "/" + target).c_str(), 0777);
    if (!fuzzing::WritePictureSeeds(root)) {
        std::fprintf(stderr, "vedrolux-fuzz-seeds: cannot write the picture seeds in %s\n",
                     root.c_str());
        return 1;
    }
    return 0;
}
