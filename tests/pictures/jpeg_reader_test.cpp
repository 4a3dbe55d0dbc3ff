// JPEG pictures: the committed fixture's four quadrants, CMYK, bad files
// refused plainly with nothing from libjpeg on standard error, progressive
// scans capped at 100, and the EXIF orientation applied.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "pictures/JpegReader.h"

#include "tests/pictures/PictureTesting.h"
#include "tests/support/JpegEncoder.h"
#include "tests/support/ObjectOnHost.h"

namespace {

// Pictures are decoded with `pictures::ReadJpeg` while standard error is captured, so each read is
// judged by its result, its error text and its silence. The good input is this fixture, whose
// colours are known; further good files are encoded here with libjpeg in several CMYK forms. The
// bad files are mostly the fixture's own bytes with one thing damaged, and `FrameHeader` finds the
// place to patch. All of them go through `Read`, which joins the reader to the capture.
const std::string FIXTURE =
    std::string(VEDROLUX_SOURCE_DIR) + "/tests/pictures/fixtures/quadrants-16x16.jpg";

// `StandardError` returns the captured text, so the reader's own result leaves the lambda through
// the captured `read`. The caller gets both: the result as the return value and the text in
// `printed`.
bool Read(const std::string& path, pictures::PictureKeeper* keeper, std::string* error,
          std::string* printed) {
    bool read = false;
    *printed = picturetesting::StandardError([&] { read = pictures::ReadJpeg(path, keeper, error); });
    return read;
}

TEST(JpegReader, TheFixturesQuadrantsKeepTheirColours) {
    pictures::PictureKeeper keeper;
    std::string error, printed;
    ASSERT_TRUE(Read(FIXTURE, &keeper, &error, &printed)) << error;
    EXPECT_EQ(printed, "");
    // The size and the pixels are looked at only once the keeper reports a whole picture.
    ASSERT_TRUE(keeper.Complete());
    ASSERT_EQ(keeper.Picture().width, 16);
    ASSERT_EQ(keeper.Picture().height, 16);
    // Made at quality 95 without chroma subsampling, one 8 x 8 block per
    // quadrant of one colour: upper left, upper right, lower left, lower right.
    const int colours[2][2][3] = {{{200, 30, 40}, {30, 180, 60}}, {{40, 50, 220}, {230, 220, 30}}};
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const uint8_t* p = keeper.Picture().Pixel(x, y);
            for (int c = 0; c < 3; ++c) {
                // Dividing by 8 turns a pixel into its quadrant: (9, 3) gives `colours[0][1]`, so
                // its red may lie from 24 to 36 around 30. The margin is there because JPEG coding
                // is lossy.
                EXPECT_LE(std::abs(p[c] - colours[y / 8][x / 8][c]), 6)
                    << x << "," << y << " channel " << c;
            }
        }
    }
}

// A CMYK JPEG of 8 x 8 pixels in four bands of one ink each, written with
// libjpeg as Adobe's programs write them (inks inverted, an Adobe marker)
// or plainly, in CMYK or its YCCK coding.
std::string WriteCmykJpeg(const std::string& path, J_COLOR_SPACE coding, bool adobe,
                          const uint8_t (*inks)[4]) {
    return testsupport::EncodeJpeg(
        path, 8, 8, 4, JCS_CMYK,
        [coding, adobe](jpeg_compress_struct* encoder) {
            jpeg_set_colorspace(encoder, coding);
            jpeg_set_quality(encoder, 100, TRUE);
            testsupport::SampleEveryPixel(encoder);
            encoder->write_Adobe_marker = adobe ? TRUE : FALSE;
        },
        nullptr,
        [adobe, inks](int y, uint8_t* row) {
            for (int x = 0; x < 8; ++x)
                for (int c = 0; c < 4; ++c)
                    row[4 * x + c] =
                        static_cast<uint8_t>(adobe ? 255 - inks[y / 2][c] : inks[y / 2][c]);
        });
}

TEST(JpegReader, ACmykPictureIsReadInItsColours) {
    // Cyan, magenta and yellow at full, then a grey of half the key.
    const uint8_t inks[4][4] = {{255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}, {0, 0, 0, 128}};
    // R = (255 - C)(255 - K) / 255, and so on.
    const int rgb[4][3] = {{0, 255, 255}, {255, 0, 255}, {255, 255, 0}, {127, 127, 127}};
    // The same inks must come out as the same colours whichever way the file stores them, so the
    // reader has to tell inverted inks from plain ones.
    const struct {
        const char* name;
        J_COLOR_SPACE coding;
        bool adobe;
    } rows[] = {{"Adobe CMYK", JCS_CMYK, true},
                {"plain CMYK", JCS_CMYK, false},
                {"Adobe YCCK", JCS_YCCK, true}};
    testsupport::ScratchDir scratch;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = scratch.File("cmyk.jpg");
        ASSERT_EQ(WriteCmykJpeg(path, row.coding, row.adobe, inks), "");
        // A fresh keeper for each coding, so that no pixels of the previous picture can satisfy
        // the checks. The file itself is overwritten under the same name.
        pictures::PictureKeeper keeper;
        std::string error, printed;
        ASSERT_TRUE(Read(path, &keeper, &error, &printed)) << error;
        EXPECT_EQ(printed, "");
        ASSERT_EQ(keeper.Picture().width, 8);
        ASSERT_EQ(keeper.Picture().height, 8);
        // For the grey band, rows 6 and 7, the formula gives 255 * (255 - 128) / 255 = 127 in all
        // three channels; a margin of 3 allows for the coding's rounding.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                for (int c = 0; c < 3; ++c)
                    EXPECT_LE(std::abs(keeper.Picture().Pixel(x, y)[c] - rgb[y / 2][c]), 3)
                        << x << "," << y << " channel " << c;
    }
}

// A progressive colour JPEG of 16 x 16 pixels in `scans` scans (100 or
// 101): the DC of all three components, in one scan or two (a first and a
// refining one), then each component's AC coefficients in 33 bands, 1 to 30
// one a scan and then 31-41, 42-52, 53-63.
std::string WriteManyScanJpeg(const std::string& path, int scans) {
    std::vector<jpeg_scan_info> script;
    const bool refineDc = scans == 101;
    script.push_back({3, {0, 1, 2, 0}, 0, 0, 0, refineDc ? 1 : 0});
    if (refineDc) script.push_back({3, {0, 1, 2, 0}, 0, 0, 1, 0});
    for (int component = 0; component < 3; ++component) {
        for (int k = 1; k <= 30; ++k) script.push_back({1, {component, 0, 0, 0}, k, k, 0, 0});
        for (int from : {31, 42, 53})
            script.push_back({1, {component, 0, 0, 0}, from, from + 10, 0, 0});
    }
    if (static_cast<int>(script.size()) != scans) return "the script is not of " + std::to_string(scans);
    return testsupport::EncodeJpeg(
        path, 16, 16, 3, JCS_RGB,
        [&script](jpeg_compress_struct* encoder) {
            encoder->scan_info = script.data();
            encoder->num_scans = static_cast<int>(script.size());
        },
        nullptr,
        [](int y, uint8_t* row) {
            for (int x = 0; x < 16 * 3; ++x) row[x] = static_cast<uint8_t>(8 * x + 5 * y);
        });
}

// Scans are capped as djpeg -maxscans 100 caps them: a file of thousands
// of scans would take minutes and hundreds of MB.
TEST(JpegReader, AProgressiveJpegOfMoreThan100ScansIsRefused) {
    testsupport::ScratchDir scratch;
    for (int scans : {100, 101}) {
        SCOPED_TRACE(scans);
        const std::string path = scratch.File("scans.jpg");
        ASSERT_EQ(WriteManyScanJpeg(path, scans), "");
        pictures::PictureKeeper keeper;
        std::string error, printed;
        EXPECT_EQ(Read(path, &keeper, &error, &printed), scans == 100);
        EXPECT_EQ(printed, "");
        EXPECT_EQ(error, scans == 100 ? "" : path + ": a progressive JPEG of more than 100 scans");
    }
}

// A JPEG of 16 x 8 pixels stored red on its left half and blue on its
// right, with an EXIF APP1 segment of `orientation` (big-endian, as many
// cameras write it) unless 0.
std::string WriteOrientedJpeg(const std::string& path, int orientation) {
    return testsupport::EncodeJpeg(
        path, 16, 8, 3, JCS_RGB,
        [](jpeg_compress_struct* encoder) { jpeg_set_quality(encoder, 100, TRUE); },
        [orientation](jpeg_compress_struct* encoder) {
            if (orientation == 0) return;
            const uint8_t app1[] = {'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1,
                                    0x01, 0x12, 0, 3, 0, 0, 0, 1, 0,
                                    static_cast<uint8_t>(orientation), 0, 0, 0, 0, 0, 0};
            jpeg_write_marker(encoder, JPEG_APP0 + 1, app1, sizeof app1);
        },
        [](int, uint8_t* row) {
            for (int x = 0; x < 16; ++x) {
                row[3 * x] = x < 8 ? 220 : 20;
                row[3 * x + 1] = 20;
                row[3 * x + 2] = x < 8 ? 20 : 220;
            }
        });
}

// Turned as its EXIF orientation says, before its rows reach the sink: a
// quarter clockwise (6) puts the stored left half on top.
TEST(JpegReader, AJpegIsTurnedAsItsExifOrientationSays) {
    const struct {
        int orientation;
        int32_t width, height;
        // Where red is seen: the top, left or right half.
        char red;
    } rows[] = {{0, 16, 8, 'L'}, {1, 16, 8, 'L'}, {3, 16, 8, 'R'}, {6, 8, 16, 'T'},
                {8, 8, 16, 'B'}};
    testsupport::ScratchDir scratch;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.orientation);
        const std::string path = scratch.File("turned.jpg");
        ASSERT_EQ(WriteOrientedJpeg(path, row.orientation), "");
        pictures::PictureKeeper keeper;
        std::string error, printed;
        ASSERT_TRUE(Read(path, &keeper, &error, &printed)) << error;
        EXPECT_EQ(printed, "");
        ASSERT_TRUE(keeper.Complete());
        const pictures::RgbPicture& seen = keeper.Picture();
        ASSERT_EQ(seen.width, row.width);
        ASSERT_EQ(seen.height, row.height);
        for (int32_t y = 0; y < seen.height; ++y)
            for (int32_t x = 0; x < seen.width; ++x) {
                const bool red = row.red == 'L'   ? x < seen.width / 2
                                 : row.red == 'R' ? x >= seen.width / 2
                                 : row.red == 'T' ? y < seen.height / 2
                                                  : y >= seen.height / 2;
                // Well away from the edge between the halves.
                if (std::abs(2 * (row.red == 'L' || row.red == 'R' ? x : y) + 1 -
                             (row.red == 'L' || row.red == 'R' ? seen.width : seen.height)) < 4)
                    continue;
                EXPECT_EQ(seen.Pixel(x, y)[0] > 128, red) << x << "," << y;
                EXPECT_EQ(seen.Pixel(x, y)[2] > 128, !red) << x << "," << y;
            }
    }
}

}  // namespace
