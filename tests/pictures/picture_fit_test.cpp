// Fitting a picture of another shape to the camera's: where the cut or the
// border lies for each mode, and the pixels that come out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pictures/PictureFit.h"

namespace {

using pictures::FitGeometry;
using pictures::FitPicture;
using pictures::FittingScaler;

// Fitting is checked at two levels: `FitPicture` computes a source and a target rectangle from
// sizes alone, and `FittingScaler` turns rows of pixels into a finished picture. The geometry
// cases are a table of `FitCase` rows, while the pixel tests share `Fitted`, which feeds one small
// known picture through the scaler. A crop shortens the source rectangle, a pad shortens the
// target rectangle, and a stretch uses both whole.
struct FitCase {
    const char* name;
    int32_t sw, sh, tw, th;
    pictures::PictureFit fit;
    pictures::FitGeometry expected;
};

// Sides round to the nearest pixel and offsets round down. Wide cropped: 111 * 320 / 240 = 148
// columns, starting at (333 - 148) / 2 = 92.5, so 92. Wide padded: 320 * 111 / 333 = 106.67, so
// 107 rows, starting at (240 - 107) / 2 = 66.5, so 66. The padded line would be 0.03 rows high and
// is raised to 1.
const FitCase CASES[] = {
    // 333 x 111 (3:1) into 320 x 240 (4:3).
    {"wide cropped", 333, 111, 320, 240, pictures::FIT_CROP, {92, 0, 148, 111, 0, 0, 320, 240}},
    {"wide padded", 333, 111, 320, 240, pictures::FIT_PAD, {0, 0, 333, 111, 0, 66, 320, 107}},
    {"wide stretched", 333, 111, 320, 240, pictures::FIT_STRETCH, {0, 0, 333, 111, 0, 0, 320, 240}},
    {"tall cropped", 100, 400, 320, 240, pictures::FIT_CROP, {0, 162, 100, 75, 0, 0, 320, 240}},
    {"tall padded", 100, 400, 320, 240, pictures::FIT_PAD, {0, 0, 100, 400, 130, 0, 60, 240}},
    {"the same shape", 640, 480, 320, 240, pictures::FIT_CROP, {0, 0, 640, 480, 0, 0, 320, 240}},
    {"the same shape padded", 640, 480, 320, 240, pictures::FIT_PAD, {0, 0, 640, 480, 0, 0, 320, 240}},
    // A line of one pixel keeps a side of at least one.
    {"a line cropped", 1000, 1, 32, 24, pictures::FIT_CROP, {499, 0, 1, 1, 0, 0, 32, 24}},
    {"a line padded", 1000, 1, 32, 24, pictures::FIT_PAD, {0, 0, 1000, 1, 0, 11, 32, 1}},
};

class Fits : public ::testing::TestWithParam<FitCase> {};

TEST_P(Fits, CutOrBorderCentred) {
    const FitCase& c = GetParam();
    const pictures::FitGeometry g = pictures::FitPicture(c.sw, c.sh, c.tw, c.th, c.fit);
    const pictures::FitGeometry& e = c.expected;
    // The eight numbers are compared as one list, so a failure prints both rectangles together.
    EXPECT_EQ(std::vector<int32_t>({g.sourceX, g.sourceY, g.sourceWidth, g.sourceHeight, g.targetX,
                                    g.targetY, g.targetWidth, g.targetHeight}),
              std::vector<int32_t>({e.sourceX, e.sourceY, e.sourceWidth, e.sourceHeight, e.targetX,
                                    e.targetY, e.targetWidth, e.targetHeight}));
}

INSTANTIATE_TEST_SUITE_P(Geometry, Fits, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<FitCase>& info) {
                             // GoogleTest does not accept blanks in a test's name, so "wide
                             // cropped" becomes "wide_cropped".
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += *p == ' ' ? '_' : *p;
                             return name;
                         });

// A 6 x 2 picture whose columns differ, into 2 x 2.
pictures::RgbPicture Fitted(pictures::PictureFit fit, int32_t tw, int32_t th) {
    pictures::FittingScaler scaler(tw, th, fit);
    std::string error;
    // `Begin` gives the source size before any row is passed; the two loops below must deliver
    // just that many rows and columns.
    EXPECT_TRUE(scaler.Begin(6, 2, &error)) << error;
    for (int y = 0; y < 2; ++y) {
        std::vector<uint8_t> row(18);
        for (int x = 0; x < 6; ++x) {
            // Red tells the column and green the row: pixel (3, 1) is 30, 101, 7. The constant
            // blue sets the picture apart from a black border.
            row[3 * x] = static_cast<uint8_t>(10 * x);
            row[3 * x + 1] = static_cast<uint8_t>(100 + y);
            row[3 * x + 2] = 7;
        }
        scaler.Row(row.data());
    }
    // The scaler is local, so the picture is returned by value.
    return scaler.Picture();
}

TEST(FittingScaler, CropKeepsTheCentreAsItIs) {
    // Two rows at the target's square shape leave a source 2 columns wide, starting at (6 - 2) / 2
    // = 2.
    const pictures::RgbPicture picture = Fitted(pictures::FIT_CROP, 2, 2);
    ASSERT_EQ(picture.width, 2);
    ASSERT_EQ(picture.height, 2);
    // Columns 2 and 3, one to one.
    EXPECT_EQ(std::vector<uint8_t>(picture.rgb.begin(), picture.rgb.end()),
              (std::vector<uint8_t>{20, 100, 7, 30, 100, 7, 20, 101, 7, 30, 101, 7}));
}

TEST(FittingScaler, PadScalesTheWholeAndBordersItInBlack) {
    // 6 x 2 into 3 x 3: the whole at 3 x 1 in the middle row.
    const pictures::RgbPicture picture = Fitted(pictures::FIT_PAD, 3, 3);
    // The size is that of the whole target, borders included, not of the 3 x 1 picture inside it.
    ASSERT_EQ(picture.width, 3);
    ASSERT_EQ(picture.height, 3);
    // Each pixel the mean of two columns and both rows: 5, 25, 45 and 100.5 rounded up.
    EXPECT_EQ(std::vector<uint8_t>(picture.rgb.begin(), picture.rgb.end()),
              (std::vector<uint8_t>{0, 0,   0, 0,  0,   0, 0,  0,   0,  //
                                    5, 101, 7, 25, 101, 7, 45, 101, 7,  //
                                    0, 0,   0, 0,  0,   0, 0,  0,   0}));
}

TEST(FittingScaler, StretchScalesTheWholeToTheTarget) {
    // The shape is given up: columns 0 to 2 average to 10 and columns 3 to 5 to 40, while two rows
    // onto two need no averaging.
    const pictures::RgbPicture picture = Fitted(pictures::FIT_STRETCH, 2, 2);
    // Three columns a pixel: 10, 40; the rows as they are.
    EXPECT_EQ(std::vector<uint8_t>(picture.rgb.begin(), picture.rgb.end()),
              (std::vector<uint8_t>{10, 100, 7, 40, 100, 7, 10, 101, 7, 40, 101, 7}));
}

TEST(PictureFitNames, ReadBackAsTheyAreWritten) {
    for (pictures::PictureFit fit : {pictures::FIT_CROP, pictures::FIT_PAD, pictures::FIT_STRETCH}) {
        // Starts as a mode other than the one expected, so a parse that returns true without
        // storing its result is noticed.
        pictures::PictureFit parsed = pictures::FIT_STRETCH == fit ? pictures::FIT_CROP : pictures::FIT_STRETCH;
        EXPECT_TRUE(pictures::ParsePictureFit(pictures::PictureFitName(fit), &parsed));
        EXPECT_EQ(parsed, fit);
    }
    pictures::PictureFit fit;
    // A name must match whole and in case: an empty text, a capital, an unknown word and a
    // trailing blank are all refused.
    for (const char* bad : {"", "Crop", "fill", "crop "})
        EXPECT_FALSE(pictures::ParsePictureFit(bad, &fit)) << bad;
}

}  // namespace
