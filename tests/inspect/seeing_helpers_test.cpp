// The host's helpers for looking at a run: field counter steps, JSON and
// HTML text, base64, the writers' failure lines and BMP bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inspect/BmpImage.h"
#include "inspect/FrameLedger.h"
#include "inspect/FrameLog.h"
#include "inspect/FrameTag.h"
#include "inspect/PageText.h"
#include "tests/imagefile/BmpBytes.h"
#include "tests/support/FbkBuilder.h"

namespace {

// Each test pins one host helper through a table of inputs and expected results, or through bytes
// whose layout is known. The frame tag test builds a whole block with FbkBuilder and alters single
// words in it, so it shows which layer the reader uses. The BMP test starts from file bytes
// written by hand, reads them into a picture, and then encodes the same pixels again to compare
// the two files. No state passes from one test to another.
TEST(FieldSteps, TwoFieldsAFrameAndEveryFrameTimeMoreIsADrop) {
    struct Row {
        const char* name;
        uint16_t previous, current;
        int64_t fields, dropped;
        bool wentBack;
    };
    // The counter advances two fields a frame and is 16 bits wide, so fields is the difference
    // modulo 65536: 0xfffe to 0x0000 is 2, and 200 to 2 is 65338. Dropped is the fields rounded up
    // to whole frames, less the one expected: 3 fields make 2 frames, so 1 is lost. A difference
    // of 0, or one above 0x8000, counts as going back and reports no drops. Exactly 0x8000 still
    // counts as forward, giving 16384 - 1 = 0x3fff.
    const Row rows[] = {
        {"next frame", 8, 10, 2, 0, false},
        {"across the wrap", 0xfffe, 0x0000, 2, 0, false},
        {"one frame lost", 8, 12, 4, 1, false},
        {"one field lost", 8, 11, 3, 1, false},
        {"two frames lost across the wrap", 0xfffc, 0x0002, 6, 2, false},
        {"half a frame", 8, 9, 1, 0, false},
        {"the same counter", 8, 8, 0, 0, true},
        {"back to the start", 200, 2, 65338, 0, true},
        {"half the range ahead", 0, 0x8000, 0x8000, 0x3fff, false},
    };
    for (const Row& row : rows) {
        // The three checks below print only values, so the trace is what names the failing row.
        SCOPED_TRACE(row.name);
        const host::FieldStep step = host::StepBetween(row.previous, row.current);
        EXPECT_EQ(step.fields, row.fields);
        EXPECT_EQ(step.dropped, row.dropped);
        EXPECT_EQ(step.wentBack, row.wentBack);
    }
}

TEST(FrameTags, ReadFromLayerHsRecordAndTagRowNotFromOtherLayers) {
    testsupport::FbkBuilder frame = testsupport::FbkBuilder::Standard(20, 8, 0xabcdef01);
    // The tag row stores channels 4 to 7 before 0 to 3. Channel 0 is therefore the fifth byte
    // here, 10, and channel 4 the first, 14.
    const uint8_t tag[8] = {14, 15, 16, 17, 10, 11, 12, 13};
    frame.SetTag(0x1234, tag);
    // Record 3 gets a differing word, which must leave the frame number at LAYER_H's 0xabcdef01.
    frame.SetRecordWord(3, 8, 0x999);
    host::FrameTag read;
    ASSERT_TRUE(host::ReadFrameTag(frame.Bytes(), &read));
    EXPECT_EQ(read.frameNumber, 0xabcdef01u);
    EXPECT_EQ(read.fieldCounter, 0x1234);
    EXPECT_EQ(read.width, 20);
    EXPECT_EQ(read.height, 8);
    for (int c = 0; c < 8; ++c) EXPECT_EQ(read.colorFreq[c], 10 + c) << "channel " << c;

    // A block that ends inside LAYER_H's last row has no tag to read.
    std::vector<uint8_t> cut = frame.Bytes();
    // LAYER_H takes 6 * 20 * 8 = 960 bytes and its last row starts at 840, with the tag in bytes
    // 840 to 851. The cut removes only byte 959, so the tag bytes are still there: the reader
    // insists on the whole layer.
    cut.resize(static_cast<size_t>(frame.DataOffset(0)) + 6 * 20 * 8 - 1);
    EXPECT_FALSE(host::ReadFrameTag(cut, &read));
    EXPECT_FALSE(host::ReadFrameTag(std::vector<uint8_t>(), &read));
}

TEST(JsonText, EscapedSoThatEveryLineStaysValid) {
    struct Row {
        const char* name;
        std::string text, json;
    };
    const Row rows[] = {
        {"plain", "LAYER_H.BMP", "\"LAYER_H.BMP\""},
        {"quote and backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
        {"control characters", std::string("a\nb\x01", 4), "\"a\\u000ab\\u0001\""},
        {"UTF-8 kept", "gr\xc3\xbc\xc3\x9f", "\"gr\xc3\xbc\xc3\x9f\""},
        {"a stray byte",
         "a\xff"
         "b",
         "\"a\\ufffdb\""},
        {"an overlong form", "\xc0\xaf", "\"\\ufffd\\ufffd\""},
        {"a cut sequence", "\xe2\x82", "\"\\ufffd\\ufffd\""},
    };
    for (const Row& row : rows) EXPECT_EQ(host::JsonString(row.text), row.json) << row.name;
}

TEST(FailedFiles, TheWritersLinesNameTheFileAsTheObjectDid) {
    struct Row {
        const char* line;
        const char* file;
    };
    // A file in the object's data directory is reduced to its bare name, while a path elsewhere
    // stays whole. The result is empty for a line that reports another failure, and also for one
    // without the bracketed prefix, even when its wording matches.
    const Row rows[] = {
        {"[oid:00000010,prio:1] can't open /MS/OPEN-R/MW/DATA/P/LAYER_M.BMP\n", "LAYER_M.BMP"},
        {"[oid:00000010,prio:1] can't write /MS/OPEN-R/MW/DATA/P/LAYER_H.RAW\n", "LAYER_H.RAW"},
        {"[oid:00000010,prio:1] can't open /MS/ELSEWHERE/X.BMP\n", "/MS/ELSEWHERE/X.BMP"},
        {"[oid:00000010,prio:1] Vedrolux::NotifyImage() : LayerFitsRegion() FAILED, layer 3\n", ""},
        {"can't open /MS/OPEN-R/MW/DATA/P/LAYER_M.BMP\n", ""},
    };
    for (const Row& row : rows) EXPECT_EQ(host::FailedFileOf(row.line), row.file) << row.line;
}

TEST(PageText, HtmlEscapingAndBase64) {
    EXPECT_EQ(host::HtmlEscape("a<b>&\"c'd"), "a&lt;b&gt;&amp;&quot;c&#39;d");
    // The lengths 0 to 6 go through each remainder of division by three twice: one byte left over
    // ends in two padding signs, two bytes in one.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& v : vectors) {
        const std::string text = v.first;
        EXPECT_EQ(host::Base64(std::vector<uint8_t>(text.begin(), text.end())), v.second) << text;
    }
    // These bytes are outside the ASCII of the table above. They split into the six-bit values 63,
    // 63, 56 and 0, which also reaches the last character of the alphabet.
    EXPECT_EQ(host::Base64({0xff, 0xfe, 0x00}), "//4A");
}

// A 3 x 2 picture, bottom row first in the file, rows padded to 12 bytes.
std::string ThreeByTwoBmp() {
    testimage::Bytes b;
    // Three pixels of 3 bytes make 9, padded to 12, so two rows add 24 bytes to the 54 of the
    // headers.
    b.data = testimage::Header(54 + 24, 3, 2, 24);
    b.Raw({30, 20, 10, 31, 21, 11, 32, 22, 12, 0, 0, 0});  // row 1: B G R
    b.Raw({60, 50, 40, 61, 51, 41, 62, 52, 42, 0, 0, 0});  // row 0
    return b.data;
}

TEST(BmpImages, ReadRowsBottomUpAndWrittenTheSameWay) {
    const std::string file = ThreeByTwoBmp();
    host::RgbPicture picture;
    std::string error;
    ASSERT_TRUE(host::ReadBmp24(std::vector<uint8_t>(file.begin(), file.end()), &picture, &error))
        << error;
    ASSERT_EQ(picture.width, 3);
    ASSERT_EQ(picture.height, 2);
    // The picture holds the top row first and each pixel as R G B, so the file's last row, 60 50
    // 40, comes out first as 40 50 60.
    const std::vector<uint8_t> rgb = {40, 50, 60, 41, 51, 61, 42, 52, 62,
                                      10, 20, 30, 11, 21, 31, 12, 22, 32};
    EXPECT_EQ(picture.rgb, rgb);

    std::vector<uint8_t> written = host::EncodeBmp24(rgb.data(), 3, 2, 3);
    // The same bytes but for the resolution fields, 2835 a metre here.
    ASSERT_EQ(written.size(), file.size());
    for (size_t i = 0; i < file.size(); ++i) {
        if (i < 38 || i >= 46) {
            EXPECT_EQ(written[i], static_cast<uint8_t>(file[i])) << "byte " << i;
        }
    }

    // Grey: each byte three times.
    const uint8_t grey[2] = {7, 200};
    // One grey pixel is 3 bytes, padded to 4 in each row. The lower row, 200, is written first.
    const std::vector<uint8_t> greyFile = host::EncodeBmp24(grey, 1, 2, 1);
    ASSERT_EQ(greyFile.size(), 54u + 8u);
    EXPECT_EQ(std::vector<uint8_t>(greyFile.begin() + 54, greyFile.end()),
              (std::vector<uint8_t>{200, 200, 200, 0, 7, 7, 7, 0}));

    // The missing byte is only padding of the last row. The reader still refuses the file, because
    // it counts rows at their padded length.
    const std::string truncated = file.substr(0, file.size() - 1);
    EXPECT_FALSE(host::ReadBmp24(std::vector<uint8_t>(truncated.begin(), truncated.end()), &picture,
                                 &error));
    EXPECT_EQ(error, "the BMP file ends before its rows do");
}

}  // namespace
