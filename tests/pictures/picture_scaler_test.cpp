// Pictures scaled by area averaging, checked against sums worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pictures/Picture.h"

namespace {

using pictures::PictureScaler;

// Runs a picture of one channel value per pixel (R = value, G = 255 - value,
// B = value / 2) through the scaler; returns the scaled R plane.
std::vector<int> ScaleR(const std::vector<std::vector<int>>& rows, int32_t width, int32_t height) {
    pictures::PictureScaler scaler(width, height);
    std::string error;
    // The first row sets the width for all: there must be at least one row, and the others must be
    // as long, since Row() is given a pointer and no length.
    const int32_t sourceWidth = static_cast<int32_t>(rows[0].size());
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and so
    // cannot be used in a function that returns one.
    EXPECT_TRUE(scaler.Begin(sourceWidth, static_cast<int32_t>(rows.size()), &error));
    for (const std::vector<int>& row : rows) {
        std::vector<uint8_t> rgb;
        for (int v : row) {
            // Values must lie in 0 to 255. A value of 30 is stored as 30, 225, 15, so a scaler
            // that took R from a neighbouring channel would give a different plane.
            rgb.push_back(static_cast<uint8_t>(v));
            rgb.push_back(static_cast<uint8_t>(255 - v));
            rgb.push_back(static_cast<uint8_t>(v / 2));
        }
        scaler.Row(rgb.data());
    }
    EXPECT_TRUE(scaler.Complete());
    std::vector<int> plane;
    // Row by row from the top, the order in which the expected lists are written.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) plane.push_back(scaler.Picture().Pixel(x, y)[0]);
    return plane;
}

TEST(PictureScaler, TheSameSizeKeepsEveryPixelAndChannel) {
    pictures::PictureScaler scaler(3, 2);
    std::string error;
    ASSERT_TRUE(scaler.Begin(3, 2, &error));
    const uint8_t rows[2][9] = {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {250, 11, 12, 13, 14, 15, 16, 17, 18}};
    scaler.Row(rows[0]);
    // One of two rows is not yet a picture; Complete() must turn true only with the last one.
    EXPECT_FALSE(scaler.Complete());
    scaler.Row(rows[1]);
    ASSERT_TRUE(scaler.Complete());
    // Comparing the whole buffer also fixes its layout: R, G, B for each pixel, with no padding
    // between the rows, 2 x 9 = 18 bytes.
    EXPECT_EQ(scaler.Picture().rgb, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 250, 11, 12,
                                                          13, 14, 15, 16, 17, 18}));
}

TEST(PictureScaler, EachTargetPixelIsTheMeanOfTheAreaItCovers) {
    struct Row {
        const char* name;
        std::vector<std::vector<int>> source;
        int32_t width, height;
        std::vector<int> expected;
    };
    // Means are rounded to the nearest whole number, and halves go up: the second block of
    // "halved" is (100 + 0 + 0 + 2) / 4 = 25.5, giving 26, and the middle of "two rows to three"
    // is 100.5, giving 101. In the five by three case the middle column and the middle row are
    // split between neighbours, so pixel (1, 0) is (2 * (20 + 2 * 30 + 2 * 40) + (70 + 2 * 80 + 2
    // * 90)) / 15 = 48.67, giving 49.
    const Row rows[] = {
        // 3 -> 2: (2 * 30 + 90) / 3 = 50, (90 + 2 * 210) / 3 = 170.
        {"three to two", {{30, 90, 210}}, 2, 1, {50, 170}},
        // 2 -> 4: every source pixel covers two target pixels whole.
        {"two to four", {{40, 200}}, 4, 1, {40, 40, 200, 200}},
        // 4 x 2 -> 2 x 1: the means of 2 x 2 blocks, (10+20+30+41)/4 = 25.25.
        {"halved", {{10, 20, 100, 0}, {30, 41, 0, 2}}, 2, 1, {25, 26}},
        // 5 x 3 -> 2 x 2, pixel (0, 0): columns weigh 2, 2, 1 and rows 2, 1,
        // of 15: (2 * (2 * 0 + 2 * 10 + 20) + (2 * 50 + 2 * 60 + 70)) / 15 = 24.67.
        {"five by three to two by two",
         {{0, 10, 20, 30, 40}, {50, 60, 70, 80, 90}, {100, 110, 120, 130, 140}},
         2,
         2,
         {25, 49, 91, 115}},
        // 1 x 2 -> 1 x 3: the middle row is half of each.
        {"two rows to three", {{0}, {201}}, 1, 3, {0, 101, 201}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ScaleR(row.source, row.width, row.height), row.expected) << row.name;
    }
}

TEST(PictureScaler, ChannelsStayApart) {
    pictures::PictureScaler scaler(1, 1);
    std::string error;
    ASSERT_TRUE(scaler.Begin(2, 1, &error));
    // The channels average to 15, 105 and 227.5, the last rounded up to 228. Any mixing between
    // them would move at least one of these.
    const uint8_t row[6] = {10, 100, 200, 20, 110, 255};
    scaler.Row(row);
    EXPECT_EQ(scaler.Picture().rgb, (std::vector<uint8_t>{15, 105, 228}));
}

TEST(PictureSize, SidesFrom1To16384AreAccepted) {
    std::string error;
    EXPECT_TRUE(pictures::CheckPictureSize("p", 1, 1, &error));
    // 16384 x 4096 is exactly 67108864 pixels, so this passes both the side limit and the pixel
    // limit at their edge.
    EXPECT_TRUE(pictures::CheckPictureSize("p", 16384, 4096, &error));
    EXPECT_TRUE(pictures::CheckPictureSize("p", 1, 16384, &error));
    // One past the limit on a single side, with few pixels in all, so only the side can be the
    // cause. The error must open with the name passed in and give the offending number.
    EXPECT_FALSE(pictures::CheckPictureSize("pic.png", 16385, 1, &error));
    EXPECT_EQ(error.rfind("pic.png: ", 0), 0u) << error;
    EXPECT_NE(error.find("16385"), std::string::npos) << error;
    EXPECT_FALSE(pictures::CheckPictureSize("p", 1, 16385, &error));
    EXPECT_FALSE(pictures::CheckPictureSize("p", 0, 5, &error));
}

// 64 M pixels at most, whatever the sides: 8192 x 8192 or 16384 x 4096.
TEST(PictureSize, NoMoreThan64MPixels) {
    // No side here exceeds 16384, which leaves the pixel count as the only ground for refusal.
    // 8192 x 8193 is 67117056, over the limit by a single row of 8192.
    const struct {
        int64_t width, height;
        bool accepted;
    } rows[] = {{8192, 8192, true},   {8192, 8193, false},  {16384, 4096, true},
                {4096, 16384, true},  {16384, 4097, false}, {16384, 16384, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.width) + " x " + std::to_string(row.height));
        // Declared inside the loop so that no message from an earlier refusal is left when an
        // accepted size is checked for having set none.
        std::string error;
        EXPECT_EQ(pictures::CheckPictureSize("pic.png", row.width, row.height, &error),
                  row.accepted);
        EXPECT_EQ(error, row.accepted ? ""
                                      : "pic.png: picture of " + std::to_string(row.width) +
                                            " x " + std::to_string(row.height) +
                                            " pixels is over 67108864 pixels (64 M)");
    }
}

}  // namespace
