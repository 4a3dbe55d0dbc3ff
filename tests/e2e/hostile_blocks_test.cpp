// Hostile frame blocks through the runner: records that lie about sizes,
// offsets and formats. Every frame of a run is the same hostile block, so
// each step of the schedule meets it. Nothing may crash or read outside
// the region: the layer the handler cannot place in the region gets its
// "LayerFitsRegion() FAILED" line (or the tag step its "TagRowFitsRegion()
// FAILED" line), a layer without the bands a writer needs gets that
// writer's own refusal, the other files of the step are written and every
// frame is answered.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/HostileRuns.h"
#include "tests/support/FbkBuilder.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

namespace {

using testsupport::FbkBuilder;
using testsupport::HostRun;
using testsupport::LayerShape;

// What a run of five frames should show.
struct Outcome {
    std::vector<std::string> log;
    // Files of the schedule that are not written.
    std::vector<std::string> missing;
    bool tagLine;
    // LAYER_HR.BMP holds only the 54 header bytes of a 0 x 0 image.
    bool emptyGrey;
    // Files of a layer with no pixels: a BMP of the 54 header bytes alone,
    // a raw dump of no bytes.
    std::vector<std::string> noPixels = {};
};

const std::string FITS = "Vedrolux::NotifyImage() : LayerFitsRegion() FAILED, layer ";
const std::string TAG = "Vedrolux::NotifyImage() : TagRowFitsRegion() FAILED, layer 0";
const std::string NO_COLOUR = "BmpWriter::SaveLayer() : no Y, Cr and Cb bands in layer ";
const std::string NO_DETAIL =
    "Vedrolux::ReconstructHighResolution() : no luminance detail bands in layer 0";
const std::string NO_CDT = "BmpWriter::SaveChannels() : no colour detection band in layer 3";
const std::vector<std::string> CHANNELS = {"LAYER_C0.BMP", "LAYER_C1.BMP", "LAYER_C2.BMP",
                                           "LAYER_C3.BMP", "LAYER_C4.BMP", "LAYER_C5.BMP",
                                           "LAYER_C6.BMP", "LAYER_C7.BMP"};

// A layer the handler cannot place in the region: the steps that read it
// (LAYER_H at 0 and the tag step, LAYER_M at 1 and for LAYER_M2 at 3,
// LAYER_L at 2, LAYER_C at 3) log it and write nothing of it.
Outcome OutsideTheRegion(int layer) {
    switch (layer) {
        case 0:
            return {
                {FITS + "0", TAG}, {"LAYER_H.BMP", "LAYER_H.RAW", "LAYER_HR.BMP"}, false, false};
        case 1:
            return {{FITS + "1", FITS + "1"}, {"LAYER_M.BMP", "LAYER_M2.BMP"}, true, false};
        case 2:
            return {{FITS + "2"}, {"LAYER_L.BMP"}, true, false};
        default:
            return {{FITS + "3"}, CHANNELS, true, false};
    }
}

// A format code the system does not know: the layer lies in the region but
// holds no band, so each writer refuses it in its own words.
Outcome UnknownFormat(int layer) {
    switch (layer) {
        case 0:
            return {{NO_COLOUR + "0",
                     "Vedrolux::SaveRawLayer() : no raw length for the format of layer 0",
                     NO_DETAIL, TAG},
                    {"LAYER_H.BMP", "LAYER_H.RAW"},
                    false,
                    true};
        case 1:
            return {
                {NO_COLOUR + "1", NO_COLOUR + "1"}, {"LAYER_M.BMP", "LAYER_M2.BMP"}, true, false};
        case 2:
            return {{NO_COLOUR + "2"}, {"LAYER_L.BMP"}, true, false};
        default:
            return {{NO_CDT}, CHANNELS, true, false};
    }
}

// A layer of no pixels needs no bytes of the region: its files are written,
// empty. LAYER_H without a tag row gives no tag line.
Outcome NoPixels(int layer) {
    switch (layer) {
        case 0:
            return {{TAG}, {}, false, false, {"LAYER_H.BMP", "LAYER_H.RAW", "LAYER_HR.BMP"}};
        case 1:
            return {{}, {}, true, false, {"LAYER_M.BMP", "LAYER_M2.BMP"}};
        case 2:
            return {{}, {}, true, false, {"LAYER_L.BMP"}};
        default:
            return {{}, {}, true, false, CHANNELS};
    }
}

const LayerShape STANDARD[4] = {{24, 16, 8}, {19, 8, 4}, {19, 4, 2}, {20, 8, 4}};

int32_t Extent(const LayerShape& shape) { return testsupport::RowBytes(shape) * shape.height; }

struct HostileBlock {
    std::string name;
    std::vector<uint8_t> block;
    Outcome outcome;
};

std::vector<HostileBlock> Table() {
    std::vector<HostileBlock> table;
    auto record = [&](const std::string& kind, int layer, int offset, int32_t value,
                      Outcome outcome) {
        FbkBuilder frame = hostile::Frame(5);
        frame.SetRecordWord(layer, offset, value);
        table.push_back({kind + "Layer" + std::to_string(layer), frame.Bytes(), outcome});
    };
    const int FORMAT = 0, OFFSET = 12, WIDTH = 20, HEIGHT = 24;
    for (int layer = 0; layer < 4; ++layer) {
        const Outcome outside = OutsideTheRegion(layer);
        const int32_t size = static_cast<int32_t>(hostile::Frame(5).Bytes().size());
        record("NegativeWidth", layer, WIDTH, -STANDARD[layer].width, outside);
        record("ZeroWidth", layer, WIDTH, 0, NoPixels(layer));
        record("NegativeHeight", layer, HEIGHT, -1, outside);
        record("ZeroHeight", layer, HEIGHT, 0, NoPixels(layer));
        record("NegativeOffset", layer, OFFSET, -4, outside);
        record("OffsetPastTheEnd", layer, OFFSET, size + 1, outside);
        record("OverrunsByOneByte", layer, OFFSET, size - Extent(STANDARD[layer]) + 1, outside);
        record("UnknownFormat", layer, FORMAT, 21, UnknownFormat(layer));

        // 65536 x 65536 samples: the byte count is a multiple of 2^32, 0 in 32 bits.
        FbkBuilder huge = hostile::Frame(5);
        huge.SetRecordWord(layer, WIDTH, 65536);
        huge.SetRecordWord(layer, HEIGHT, 65536);
        table.push_back({"SizeOver32BitsLayer" + std::to_string(layer), huge.Bytes(), outside});
    }
    // One byte short of the header and the four records: every layer is outside.
    std::vector<uint8_t> shortBlock = hostile::Frame(5).Bytes();
    shortBlock.resize(192 + 4 * 32 - 1);
    table.push_back({"ShorterThanTheRecords",
                     shortBlock,
                     {{FITS + "0", FITS + "1", FITS + "2", FITS + "3", FITS + "1", TAG},
                      hostile::AllFiles(),
                      false,
                      false}});
    // LAYER_H without detail bands: the colour image, the raw dump and the
    // tag line as usual, the luminance image empty.
    const LayerShape hOfFormat19[4] = {{19, 16, 8}, {19, 8, 4}, {19, 4, 2}, {20, 8, 4}};
    table.push_back({"LayerHOfFormat19",
                     hostile::Frame(5, hOfFormat19).Bytes(),
                     {{NO_DETAIL}, {}, true, true}});
    const LayerShape cOfFormat24[4] = {{24, 16, 8}, {19, 8, 4}, {19, 4, 2}, {24, 8, 4}};
    table.push_back({"LayerCOfFormat24",
                     hostile::Frame(5, cOfFormat24).Bytes(),
                     {{NO_CDT}, CHANNELS, true, false}});
    return table;
}

// Named by its row, not dumped byte by byte.
void PrintTo(const HostileBlock& c, std::ostream* out) { *out << c.name; }

class HostileBlocks : public ::testing::TestWithParam<HostileBlock> {};

TEST_P(HostileBlocks, RefusedWithTheirLineTheRestWrittenEveryFrameAnswered) {
    const HostileBlock& c = GetParam();
    testsupport::ScratchDir dir;
    HostRun run = testsupport::RunHost(
        hostile::Inputs(dir, std::vector<std::vector<uint8_t>>(5, c.block)), dir.Path());

    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.console, std::string(hostile::SCHEDULE_CONSOLE) +
                               (c.outcome.tagLine ? hostile::FRAME5_TAG_LINE : ""));
    EXPECT_EQ(hostile::ObjectLog(run.log), c.outcome.log);

    std::vector<std::string> written;
    for (const std::string& name : hostile::AllFiles())
        if (std::find(c.outcome.missing.begin(), c.outcome.missing.end(), name) ==
            c.outcome.missing.end())
            written.push_back(name);
    const std::string data = dir.Path() + "/MS/OPEN-R/MW/DATA/P/";
    EXPECT_EQ(testsupport::ListFiles(data), written);
    if (c.outcome.emptyGrey) {
        EXPECT_EQ(testsupport::ReadFile(data + "LAYER_HR.BMP").size(), 54u);
    }
    for (const std::string& name : c.outcome.noPixels) {
        const std::string bytes = testsupport::ReadFile(data + name);
        if (name.find(".RAW") != std::string::npos) {
            EXPECT_EQ(bytes.size(), 0u) << name;
        } else {
            // bfSize 54 and biSizeImage 0.
            ASSERT_EQ(bytes.size(), 54u) << name;
            EXPECT_EQ(bytes.substr(0, 6), std::string("BM\x36\0\0\0", 6)) << name;
            EXPECT_EQ(bytes.substr(34, 4), std::string(4, '\0')) << name;
        }
    }
    EXPECT_EQ(
        testsupport::CountLines(
            run.log, "frames delivered 5, handled 5, acknowledged 5, files on the medium " +
                         std::to_string(written.size()) + ", files failed 0, regions alive 0"),
        1)
        << run.log;
}

INSTANTIATE_TEST_SUITE_P(Blocks, HostileBlocks, ::testing::ValuesIn(Table()),
                         [](const ::testing::TestParamInfo<HostileBlock>& info) {
                             return info.param.name;
                         });

}  // namespace
