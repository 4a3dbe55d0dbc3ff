// What the writers refuse: layers without the bands they need, layer
// numbers beyond the block, sizes whose byte counts do not fit, and base
// paths too long for a channel image's name. Nothing is opened.
#include <dirent.h>
#include <gtest/gtest.h>

#include <string>

#include "imagefile/BmpWriter.h"
#include "imagefile/HighResolution.h"
#include "imagefile/RawLayer.h"
#include "intake/OFbkImageVectorData.h"
#include "tests/imagefile/BmpBytes.h"
#include "tests/support/FbkBuilder.h"
#include "tests/support/ObjectOnHost.h"

namespace {

using testsupport::FbkBuilder;

// Names the function a row calls; the switch in the test body maps each value to its call.
enum Call { SAVE_LAYER, SAVE_GREY, SAVE_CHANNELS, SAVE_RAW, RECONSTRUCT };

// One row of the table. The fields serve two purposes: for the calls that take a block they
// override one layer's record, while for SAVE_GREY width and height are passed as arguments,
// format 0 selects a null buffer and `layer` goes unused.
struct Refusal {
    const char* name;
    Call call;
    // For SAVE_CHANNELS this only picks the record to override, since that call takes no layer
    // number. The expected lines give layers by number: LAYER_H is 0, LAYER_M 1, LAYER_L 2 and
    // LAYER_C 3.
    int layer;
    // Record fields of `layer` to override; -1 leaves the builder's.
    int32_t format, width, height;
    // The one log line, or "" for none.
    const char* line;
};

// Counts the names that do not start with a dot, which leaves out "." and ".." and also any hidden
// file. A directory that cannot be opened gives -1, so it is not mistaken for an empty one.
int Entries(const std::string& directory) {
    DIR* dir = opendir(directory.c_str());
    if (dir == nullptr) return -1;
    int n = 0;
    while (dirent* entry = readdir(dir)) n += entry->d_name[0] != '.';
    closedir(dir);
    return n;
}

class RefusalTable : public ::testing::TestWithParam<Refusal> {};

// Take raw_negative_width: the width word of LAYER_H becomes -2, format and height stay the
// builder's, SaveRawLayer is called, and the test wants its one "size out of range" line and an
// empty directory.
TEST_P(RefusalTable, LogsOneLineAndWritesNothing) {
    const Refusal& c = GetParam();
    FbkBuilder frame = FbkBuilder::Standard(8, 4);
    // Layer numbers such as -1, 4, 5 and 7 have no record in the block of four, so nothing may be
    // overridden for them; the bad number itself is what the call gets.
    if (c.call != SAVE_GREY && c.layer >= 0 && c.layer < 4) {
        // As -1 means "leave it", a row cannot ask for -1 itself; the rows for negative sizes use
        // -2, -3 or -4.
        if (c.format != -1) frame.SetRecordWord(c.layer, FBK_INFO_FORMAT, c.format);
        // The size words can claim far more than the block holds. LAYER_M at 40000 x 40000 would
        // need 4.8 thousand million bytes at three a pixel, over 2^32, so the refusal must come
        // from the record alone, before any band is read.
        if (c.width != -1) frame.SetRecordWord(c.layer, FBK_INFO_WIDTH, c.width);
        if (c.height != -1) frame.SetRecordWord(c.layer, FBK_INFO_HEIGHT, c.height);
    }
    testsupport::ScratchDir dir;
    const std::string path = dir.File("OUT");
    testimage::CaptureLog();
    BmpWriter writer;
    // Eight bytes are enough for a 4 x 2 image but not for the 70000 x 70000 row, which must be
    // refused before a pixel is read.
    const uint8_t grey[8] = {};
    uint8_t* image = nullptr;
    // Both start at 7, so the zeros expected after a refused reconstruction can only have been
    // stored by the call.
    int32_t width = 7, height = 7;
    switch (c.call) {
        case SAVE_LAYER:
            EXPECT_FALSE(writer.SaveLayer(path.c_str(), frame.Block(), c.layer));
            break;
        case SAVE_GREY:
            // Here format 0 stands for a null buffer.
            EXPECT_FALSE(writer.SaveGrey(path.c_str(), c.format == 0 ? nullptr : grey, c.width,
                                         c.height, 0));
            break;
        case SAVE_CHANNELS:
            // For this call `path` is a base to which each channel's digit and ".BMP" are added,
            // so a refusal that came late would show as extra entries in the directory.
            EXPECT_FALSE(writer.SaveChannels(path.c_str(), frame.Block()));
            break;
        case SAVE_RAW:
            // No result is checked here; the refusal shows only in the log and in the directory
            // staying empty.
            SaveRawLayer(path.c_str(), frame.Block(), c.layer);
            break;
        case RECONSTRUCT:
            EXPECT_FALSE(
                ReconstructHighResolution(frame.Block(), c.layer, &image, &width, &height));
            EXPECT_EQ(image, nullptr);
            EXPECT_EQ(width, 0);
            EXPECT_EQ(height, 0);
            break;
    }
    // Taken once and kept, because taking the log also empties it.
    const std::string log = testimage::TakeLog();
    if (c.line[0] == '\0') {
        EXPECT_EQ(log, "");
    } else {
        // OnlyLine turns a wrong number of lines or another prefix into a note, so this one
        // comparison checks count, prefix and text together.
        EXPECT_EQ(testimage::OnlyLine(log), c.line);
    }
    // The scratch directory is new for each row, so even an empty file left behind by a refused
    // call would be counted.
    EXPECT_EQ(Entries(dir.Path()), 0);
}

// 1431655764 pixels make rows of 2^32 - 4 bytes: the pixel bytes fit 32
// bits, the file size does not.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusalTable,
    ::testing::Values(
        Refusal{"layer_colour_detection_silent", SAVE_LAYER, LAYER_C, -1, -1, -1, ""},
        Refusal{"layer_number_4", SAVE_LAYER, 4, -1, -1, -1,
                "BmpWriter::SaveLayer() : no such layer 4"},
        Refusal{"layer_number_minus_1", SAVE_LAYER, -1, -1, -1, -1,
                "BmpWriter::SaveLayer() : no such layer -1"},
        Refusal{"layer_of_detection_format", SAVE_LAYER, LAYER_M, 20, -1, -1,
                "BmpWriter::SaveLayer() : no Y, Cr and Cb bands in layer 1"},
        Refusal{"layer_of_unknown_format", SAVE_LAYER, LAYER_L, 99, -1, -1,
                "BmpWriter::SaveLayer() : no Y, Cr and Cb bands in layer 2"},
        Refusal{"layer_negative_width", SAVE_LAYER, LAYER_M, -1, -4, -1,
                "BmpWriter::SaveLayer() : image size out of range in layer 1"},
        Refusal{"layer_pixel_bytes_over_32_bits", SAVE_LAYER, LAYER_M, -1, 40000, 40000,
                "BmpWriter::SaveLayer() : image size out of range in layer 1"},
        Refusal{"layer_file_size_over_32_bits", SAVE_LAYER, LAYER_H, -1, 1431655764, 1,
                "BmpWriter::SaveLayer() : image size out of range in layer 0"},
        Refusal{"grey_negative_height", SAVE_GREY, 0, 1, 4, -2,
                "BmpWriter::SaveGrey() : image size out of range 4 x -2"},
        Refusal{"grey_pixel_bytes_over_32_bits", SAVE_GREY, 0, 1, 70000, 70000,
                "BmpWriter::SaveGrey() : image size out of range 70000 x 70000"},
        Refusal{"grey_null_buffer", SAVE_GREY, 0, 0, 4, 2,
                "BmpWriter::SaveGrey() : no pixels for 4 x 2"},
        Refusal{"grey_null_buffer_of_one_pixel", SAVE_GREY, 0, 0, 1, 1,
                "BmpWriter::SaveGrey() : no pixels for 1 x 1"},
        Refusal{"channels_of_colour_format", SAVE_CHANNELS, LAYER_C, 19, -1, -1,
                "BmpWriter::SaveChannels() : no colour detection band in layer 3"},
        Refusal{"channels_negative_height", SAVE_CHANNELS, LAYER_C, -1, -1, -2,
                "BmpWriter::SaveChannels() : image size out of range in layer 3"},
        Refusal{"raw_layer_number_5", SAVE_RAW, 5, -1, -1, -1,
                "Vedrolux::SaveRawLayer() : no such layer 5"},
        Refusal{"raw_colour_layer_of_detection_format", SAVE_RAW, LAYER_M, 20, -1, -1,
                "Vedrolux::SaveRawLayer() : no raw length for the format of layer 1"},
        Refusal{"raw_detail_bytes_over_31_bits", SAVE_RAW, LAYER_H, -1, 30000, 30000,
                "Vedrolux::SaveRawLayer() : layer size out of range in layer 0"},
        Refusal{"raw_colour_bytes_over_31_bits", SAVE_RAW, LAYER_M, -1, 30000, 30000,
                "Vedrolux::SaveRawLayer() : layer size out of range in layer 1"},
        Refusal{"raw_detection_bytes_over_31_bits", SAVE_RAW, LAYER_C, -1, 50000, 50000,
                "Vedrolux::SaveRawLayer() : layer size out of range in layer 3"},
        // 65536 x 32768 one-byte pixels: exactly 2^31 bytes, one past the bound.
        Refusal{"raw_detection_bytes_exactly_2_to_the_31", SAVE_RAW, LAYER_C, -1, 65536, 32768,
                "Vedrolux::SaveRawLayer() : layer size out of range in layer 3"},
        Refusal{"raw_negative_width", SAVE_RAW, LAYER_H, -1, -2, -1,
                "Vedrolux::SaveRawLayer() : layer size out of range in layer 0"},
        Refusal{"reconstruct_colour_detection_silent", RECONSTRUCT, LAYER_C, -1, -1, -1, ""},
        Refusal{"reconstruct_layer_number_7", RECONSTRUCT, 7, -1, -1, -1,
                "Vedrolux::ReconstructHighResolution() : no such layer 7"},
        Refusal{"reconstruct_without_detail_bands", RECONSTRUCT, LAYER_M, -1, -1, -1,
                "Vedrolux::ReconstructHighResolution() : no luminance detail bands in layer 1"},
        Refusal{"reconstruct_bytes_over_31_bits", RECONSTRUCT, LAYER_H, -1, 30000, 30000,
                "Vedrolux::ReconstructHighResolution() : image size out of range in layer 0"},
        // 32768 x 16384 rebuilt: exactly 2^31 bytes, one past the bound.
        Refusal{"reconstruct_bytes_exactly_2_to_the_31", RECONSTRUCT, LAYER_H, -1, 32768, 16384,
                "Vedrolux::ReconstructHighResolution() : image size out of range in layer 0"},
        Refusal{"reconstruct_width_doubled_over_31_bits", RECONSTRUCT, LAYER_H, -1, 1500000000, 0,
                "Vedrolux::ReconstructHighResolution() : image size out of range in layer 0"},
        // Its twin: no columns, so the area is 0, but twice the rows pass 31 bits.
        Refusal{"reconstruct_height_doubled_over_31_bits", RECONSTRUCT, LAYER_H, -1, 0, 1500000000,
                "Vedrolux::ReconstructHighResolution() : image size out of range in layer 0"},
        Refusal{"reconstruct_negative_height", RECONSTRUCT, LAYER_H, -1, -1, -3,
                "Vedrolux::ReconstructHighResolution() : image size out of range in layer 0"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// A channel's name adds a digit and ".BMP", five characters, to the base: 122 becomes 127, or 128
// with the terminating null.
TEST(ChannelBasePath, LongerThan122CharactersIsRefusedBeforeAnyFile) {
    FbkBuilder frame = FbkBuilder::Standard(8, 4);
    testsupport::ScratchDir dir;
    const std::string prefix = dir.Path() + "/";
    // The subtractions below are unsigned and would wrap to a huge length if the prefix were
    // longer than 122. Under 100 leaves at least 23 characters of filling.
    ASSERT_LT(prefix.size(), 100u);
    testimage::CaptureLog();
    BmpWriter writer;

    // Exactly at the limit, so a bound set one too low fails here, while the 123 characters
    // further down catch one set too high.
    const std::string longest = prefix + std::string(122 - prefix.size(), 'C');
    ASSERT_TRUE(writer.SaveChannels(longest.c_str(), frame.Block()));
    // Finding the last channel's file under its full name shows that the long base was not cut
    // short.
    EXPECT_TRUE(testsupport::FileExists(longest + "7.BMP"));
    EXPECT_EQ(Entries(dir.Path()), 8);

    // The filling is D instead of C, so a file made for this base would have a new name and raise
    // the count above 8 instead of replacing one of the first eight.
    const std::string tooLong = prefix + std::string(123 - prefix.size(), 'D');
    EXPECT_FALSE(writer.SaveChannels(tooLong.c_str(), frame.Block()));
    // The log has not been taken since CaptureLog, so the single line also shows that the
    // successful save before it logged nothing.
    EXPECT_EQ(testimage::OnlyLine(testimage::TakeLog()),
              "BmpWriter::SaveChannels() : base path too long 123");
    EXPECT_EQ(Entries(dir.Path()), 8);
}

}  // namespace
