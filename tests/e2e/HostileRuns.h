// What the end-to-end tests of faults and hostile inputs share: frames as
// block files, the object's own log lines out of the runner's standard
// error, and the console of a run that went through all five steps.
#ifndef VEDROLUX_TESTS_E2E_HOSTILERUNS_H
#define VEDROLUX_TESTS_E2E_HOSTILERUNS_H

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/FbkBuilder.h"
#include "tests/support/ObjectOnHost.h"

namespace hostile {

// The console of steps 0 to 3 whatever the writers made of them.
const char* const SCHEDULE_CONSOLE =
    "SAVE LAYER_H.BMP ... DONE\nSAVE LAYER_H.RAW ... DONE\nSAVE LAYER_HR.BMP ... DONE\n"
    "SAVE LAYER_M.BMP ... DONE\n"
    "SAVE LAYER_L.BMP ... DONE\n"
    "SAVE LAYER_C ... DONE\nSAVE LAYER_M2.BMP ... DONE\n";

// The tag line of Frame(5): channels 0 to 3 lie after channels 4 to 7.
const char* const FRAME5_TAG_LINE =
    "FrameNumber 5 FieldCounter 102 ColorFreq 10 11 12 13 14 15 16 17 \n";

// The fourteen files of a whole schedule, in name order.
inline std::vector<std::string> AllFiles() {
    return {"LAYER_C0.BMP", "LAYER_C1.BMP", "LAYER_C2.BMP", "LAYER_C3.BMP", "LAYER_C4.BMP",
            "LAYER_C5.BMP", "LAYER_C6.BMP", "LAYER_C7.BMP", "LAYER_H.BMP",  "LAYER_H.RAW",
            "LAYER_HR.BMP", "LAYER_L.BMP",  "LAYER_M.BMP",  "LAYER_M2.BMP"};
}

// A well-formed frame of these layers whose samples differ by layer, band,
// column and row, with a tag row; by default 16 x 8 as the camera lays it out.
inline testsupport::FbkBuilder Frame(uint32_t number, const testsupport::LayerShape (&layers)[4]) {
    testsupport::FbkBuilder frame(layers, number);
    for (int layer = 0; layer < 4; ++layer)
        frame.Fill(layer,
                   [&](int sub, int x, int y) { return 40 * layer + 17 * sub + 3 * x + 7 * y; });
    if (layers[0].width >= 12 && layers[0].height > 0) {
        const uint8_t freq[8] = {14, 15, 16, 17, 10, 11, 12, 13};
        frame.SetTag(0x0102, freq);
    }
    return frame;
}
inline testsupport::FbkBuilder Frame(uint32_t number) {
    const testsupport::LayerShape standard[4] = {{24, 16, 8}, {19, 8, 4}, {19, 4, 2}, {20, 8, 4}};
    return Frame(number, standard);
}

// Writes the blocks as frame files in `dir` and gives the --input arguments.
inline std::vector<std::string> Inputs(const testsupport::ScratchDir& dir,
                                       const std::vector<std::vector<uint8_t>>& blocks) {
    std::vector<std::string> args{"--input"};
    for (size_t i = 0; i < blocks.size(); ++i) {
        std::string path = dir.File("frame" + std::to_string(i) + ".fbk");
        FILE* file = std::fopen(path.c_str(), "wb");
        if (file != nullptr) {
            std::fwrite(blocks[i].data(), 1, blocks[i].size(), file);
            std::fclose(file);
        }
        args.push_back(path);
    }
    return args;
}

// The object's log lines (the system log's "[oid:00000100,prio:1] " taken off),
// in order; the runner's own lines are left out.
inline std::vector<std::string> ObjectLog(const std::string& log) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    std::string line;
    // Every line of the object is an error line of its own identifier at
    // level 1: only that exact prefix is taken off, any other stays and
    // shows in the comparison.
    const std::string errorPrefix = "[oid:00000100,prio:1] ";
    while (std::getline(in, line)) {
        if (line.rfind("[oid:", 0) != 0) continue;
        lines.push_back(line.rfind(errorPrefix, 0) == 0 ? line.substr(errorPrefix.size()) : line);
    }
    return lines;
}

}  // namespace hostile

#endif
