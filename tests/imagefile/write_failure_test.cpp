// A medium that fills up after the file was opened: the writers report it
// and leave no incomplete file under an output name. A full tmpfs of the
// test's own is the full medium (the medium follows no link); off the
// medium, a link to /dev/full, which must stay.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "host/Medium.h"
#include "imagefile/BmpWriter.h"
#include "imagefile/RawLayer.h"
#include "intake/OFbkImageVectorData.h"
#include "tests/imagefile/BmpBytes.h"
#include "tests/support/FbkBuilder.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/Tmpfs.h"

namespace {

using testsupport::FbkBuilder;

const char* const DATA_DIR = "/MS/OPEN-R/MW/DATA/P/";

bool IsLink(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool FullDeviceIsThere() {
    struct stat info;
    return stat("/dev/full", &info) == 0 && S_ISCHR(info.st_mode);
}

enum Writer { LAYER, GREY, CHANNELS, RAW };

struct FullMedium {
    const char* name;
    Writer writer;
    // The file that stands on the full medium.
    const char* file;
};

class FullMediumTable : public ::testing::TestWithParam<FullMedium> {};

TEST_P(FullMediumTable, FailedWriteIsReportedAndTheFileRemoved) {
    const FullMedium& c = GetParam();
    testsupport::ScratchDir dir;
    testsupport::Tmpfs medium(dir.File("medium"), "64k");
    if (!medium.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here (not root)";
    ASSERT_TRUE(medium.Fill());
    host::SetMediumDirectory(dir.File("medium"));
    std::string error;
    ASSERT_TRUE(host::PrepareMedium(&error)) << error;
    const std::string path = std::string(DATA_DIR) + c.file;
    const std::string hostPath = host::MediumPath(path.c_str());

    FbkBuilder frame = FbkBuilder::Standard(16, 8);
    const uint8_t grey[4 * 2] = {};
    testimage::CaptureLog();
    BmpWriter writer;
    switch (c.writer) {
        case LAYER:
            EXPECT_FALSE(writer.SaveLayer(path.c_str(), frame.Block(), LAYER_H));
            break;
        case GREY:
            EXPECT_FALSE(writer.SaveGrey(path.c_str(), grey, 4, 2, 0));
            break;
        case CHANNELS:
            EXPECT_FALSE(
                writer.SaveChannels((std::string(DATA_DIR) + "LAYER_C").c_str(), frame.Block()));
            break;
        case RAW:
            SaveRawLayer(path.c_str(), frame.Block(), LAYER_H);
            break;
    }
    EXPECT_EQ(testimage::OnlyLine(testimage::TakeLog()), "can't write " + path);
    EXPECT_FALSE(testsupport::FileExists(hostPath));
    // The channel images stop at the first failure.
    if (c.writer == CHANNELS) {
        EXPECT_FALSE(testsupport::FileExists(host::MediumPath(DATA_DIR) + "LAYER_C1.BMP"));
    }
    host::SetMediumDirectory(host::DEFAULT_MEDIUM_DIRECTORY);
}

INSTANTIATE_TEST_SUITE_P(Writers, FullMediumTable,
                         ::testing::Values(FullMedium{"colour_layer", LAYER, "LAYER_H.BMP"},
                                           FullMedium{"grey", GREY, "LAYER_HR.BMP"},
                                           FullMedium{"first_channel", CHANNELS, "LAYER_C0.BMP"},
                                           FullMedium{"raw_layer", RAW, "LAYER_H.RAW"}),
                         [](const ::testing::TestParamInfo<FullMedium>& info) {
                             return std::string(info.param.name);
                         });

TEST(FullDevice, PathOffTheMediumIsReportedButNotRemoved) {
    if (!FullDeviceIsThere()) GTEST_SKIP() << "no /dev/full";
    testsupport::ScratchDir dir;
    const std::string path = dir.File("LAYER_HR.BMP");
    ASSERT_EQ(symlink("/dev/full", path.c_str()), 0);
    const uint8_t grey[3] = {1, 2, 3};
    testimage::CaptureLog();
    BmpWriter writer;
    EXPECT_FALSE(writer.SaveGrey(path.c_str(), grey, 3, 1, 0));
    EXPECT_EQ(testimage::OnlyLine(testimage::TakeLog()), "can't write " + path);
    // Off the medium a path may name a device: it is left where it is.
    EXPECT_TRUE(IsLink(path));
    EXPECT_TRUE(FullDeviceIsThere());
}

}  // namespace
