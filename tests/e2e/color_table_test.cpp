// The host with a table file: the object's own table saved and used again
// gives the same run; a recorded frame detected afresh with another table
// carries the LAYER_C and frequencies worked out by hand to the object's
// channel images and tag line; a bad table file stops the run first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rig/sensor/ColorTableFile.h"
#include "tests/imagefile/BmpBytes.h"
#include "tests/support/FbkBuilder.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

namespace {

using testsupport::HostRun;
using testsupport::ListFiles;
using testsupport::ReadFile;
using testsupport::RunHost;
using testsupport::ScratchDir;

// Joined straight onto a run's directory, so it starts with a slash and has none at the end;
// callers add the slash before a file name.
const char* const DATA = "/MS/OPEN-R/MW/DATA/P";

// Gives the four bytes of a table word, low byte first, whatever the order of the machine:
// Word(0x1001) is 01 10 00 00. The zero bytes stay in the string, so comparing it with a substr of
// the file covers all four.
std::string Word(uint32_t value) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// ASSERT_EQ returns from this helper and not from the test that called it, so after a failed mkdir
// the test still goes on. mkdir makes a single level and fails on a path that exists: parents must
// be there and names must be new.
void MakeDirectories(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) ASSERT_EQ(mkdir(path.c_str(), 0777), 0) << path;
}

TEST(ColorTableRun, TheObjectsOwnTableSavedAndUsedAgainGivesTheSameRun) {
    ScratchDir dir;
    const std::string first = dir.File("first"), second = dir.File("second");
    MakeDirectories({first, second});
    HostRun own = RunHost({"--frames", "6", "--save-color-table", dir.File("own.cdt")}, first);
    ASSERT_EQ(own.status, 0) << own.log;

    // The record as the object handed it over: three channels for the
    // sensor 0x1001, the words of the pink ball table.
    const std::string table = ReadFile(dir.File("own.cdt"));
    // 192 bytes before the channels and 8 channels of 144 bytes make 1344. The size is asserted
    // first because substr throws when its start lies past the end.
    ASSERT_EQ(table.size(), 1344u);
    EXPECT_EQ(table.substr(16, 4), Word(1028));
    EXPECT_EQ(table.substr(32, 4), Word(3));
    // One row per channel: the first word stands in entries 0 to 19, the second in entries 20 to
    // 31. The middle channel has the same word in both.
    const uint32_t entries[3][2] = {
        {0xBE78E696u, 0xBE78E6A0u}, {0xFF555A14u, 0xFF555A14u}, {0x5A14E696u, 0x5A14E6A0u}};
    for (int c = 0; c < 3; ++c) {
        // Channels 0, 1 and 2 start at 192, 336 and 480. Three words come first, then 32 entries
        // of 4 bytes from offset 12; that is 140 of the 144 bytes, and the last 4 are not
        // compared.
        const size_t base = 192 + 144 * static_cast<size_t>(c);
        EXPECT_EQ(table.substr(base, 12), Word(21) + Word(0x1001) + Word(1u << c)) << c;
        for (int n = 0; n < 32; ++n)
            EXPECT_EQ(table.substr(base + 12 + 4 * n, 4), Word(entries[c][n < 20 ? 0 : 1]))
                << c << " " << n;
    }

    // Needs the file the first run saved. Its own working directory keeps the two sets of output
    // apart for the comparison below.
    HostRun again = RunHost({"--frames", "6", "--color-table", dir.File("own.cdt")}, second);
    ASSERT_EQ(again.status, 0) << again.log;
    EXPECT_EQ(again.console, own.console);
    EXPECT_EQ(again.log, "vedrolux-host: the camera detects with the colour table " +
                             dir.File("own.cdt") + ", not the one the object installs\n" + own.log);
    // The name lists are compared before the contents, so that the loop over the first run's names
    // covers the second's too. The fixed count keeps two empty directories from passing as equal:
    // three LAYER_H files, LAYER_M.BMP, LAYER_L.BMP, LAYER_M2.BMP and eight LAYER_C images.
    const std::vector<std::string> names = ListFiles(first + DATA);
    ASSERT_EQ(names, ListFiles(second + DATA));
    ASSERT_EQ(names.size(), 14u);
    for (const std::string& name : names)
        EXPECT_EQ(ReadFile(first + DATA + "/" + name), ReadFile(second + DATA + "/" + name))
            << name;
}

// Builds a channel from one default entry and a list of exceptions. An entry is four bytes: lowest
// and highest Cr, then lowest and highest Cb. A lowest value above the highest, as in {255, 0,
// 255, 0}, matches no sample. The vectors are copied without a length check, so each must hold
// four bytes.
rig::sensor::ColorChannel Channel(uint8_t bit,
                                  std::vector<std::pair<int, std::vector<uint8_t>>> set,
                                  std::vector<uint8_t> others) {
    rig::sensor::ColorChannel channel;
    channel.bit = bit;
    // The default goes into all 32 entries first, so that the exceptions copied afterwards win.
    for (int n = 0; n < 32; ++n) std::copy(others.begin(), others.end(), channel.entries[n]);
    for (const auto& entry : set)
        std::copy(entry.second.begin(), entry.second.end(), channel.entries[entry.first]);
    return channel;
}

// LAYER_H 16 x 8, LAYER_M and LAYER_C 8 x 4: Y 100, Cr and Cb 128, but five
// samples of Cr 160, Cb 120 in row 2 and three more at Y 104 in row 3.
// LAYER_C as recorded: all 0xFF; the recorded frequencies 1 to 8.
testsupport::FbkBuilder Recorded(const uint8_t (&frequencies)[8]) {
    testsupport::FbkBuilder block = testsupport::FbkBuilder::Standard(16, 8, 7);
    // The callback gets the sub-row (0 for Y, 1 for Cr, 2 for Cb), then x and y. Y 90 belongs to
    // entry 11, not 12, so a detection that read LAYER_H instead of LAYER_M would not find bit 8.
    block.Fill(0, [](int sub, int, int) { return sub == 0 ? 90 : 128; });
    block.Fill(1, [](int sub, int, int) { return sub == 0 ? 100 : 128; });
    block.Fill(2, [](int sub, int, int) { return sub == 0 ? 100 : 128; });
    // With all bits set beforehand, a detection that added its bits to the old bytes instead of
    // replacing them would show up.
    block.Fill(3, [](int, int, int) { return 0xFF; });
    // These keep Y 100 and so stay in entry 12: both channels of the test's table match them.
    for (int x = 0; x < 5; ++x) {
        block.At(1, 1, x, 2) = 160;
        block.At(1, 2, x, 2) = 120;
    }
    // An entry spans 8 values of Y, so 104 is the first of entry 13. That takes these three out of
    // the second channel while the first still matches them.
    for (int x = 5; x < 8; ++x) {
        block.At(1, 0, x, 3) = 104;
        block.At(1, 1, x, 3) = 160;
        block.At(1, 2, x, 3) = 120;
    }
    block.SetTag(0x1234, frequencies);
    return block;
}

TEST(ColorTableRun, ARecordedFrameIsDetectedAfreshWithTheTable) {
    ScratchDir dir;
    const uint8_t recordedFrequencies[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    Recorded(recordedFrequencies).WriteFile(dir.File("f.fbk"));
    // Channel 0, bit 1: Cr 150 to 200 with Cb 100 to 150 everywhere;
    // channel 1, bit 8: anything in entry 12 (Y 96 to 103), nothing else.
    std::vector<uint8_t> record = rig::sensor::EmptyCdtRecord();
    rig::sensor::PutCdtChannel(&record, 0, {-1, Channel(1, {}, {150, 200, 100, 150})});
    rig::sensor::PutCdtChannel(&record, 1,
                               {-1, Channel(8, {{12, {0, 255, 0, 255}}}, {255, 0, 255, 0})});
    std::string error;
    ASSERT_TRUE(rig::sensor::WriteColorTableFile(dir.File("t.cdt"), record, &error)) << error;
    const std::string table = dir.File("t.cdt"), block = dir.File("f.fbk");
    MakeDirectories({dir.File("as-recorded"), dir.File("afresh")});

    // The same block five times over: the channel images are not written until the fourth frame,
    // and each delivery leaves a recorded file to compare.
    const std::vector<std::string> inputs = {"--input", block, block, block, block, block};
    std::vector<std::string> plain = inputs, afresh = inputs;
    afresh.insert(afresh.end(), {"--color-table", table, "--record", dir.File("rec")});
    HostRun before = RunHost(plain, dir.File("as-recorded"));
    HostRun after = RunHost(afresh, dir.File("afresh"));
    ASSERT_EQ(before.status, 0) << before.log;
    ASSERT_EQ(after.status, 0) << after.log;

    // The tag line: channels 0 to 7 from bytes 8 to 11 and 4 to 7. Afresh,
    // bit 1 is in 8 of the 32 samples (8 / 32 * 255 = 63.75: 64) and bit 8
    // in 29 (231.09: 231).
    const std::string tagBefore = "FrameNumber 7 FieldCounter 1234 ColorFreq 5 6 7 8 1 2 3 4 \n";
    // The place in the line follows the bit, not the table's channel number: channel 1 of the
    // table carries bit 8, which is 1 << 3, so its 231 stands fourth.
    const std::string tagAfter = "FrameNumber 7 FieldCounter 1234 ColorFreq 64 0 0 231 0 0 0 0 \n";
    EXPECT_NE(before.console.find(tagBefore), std::string::npos) << before.console;
    EXPECT_NE(after.console.find(tagAfter), std::string::npos) << after.console;
    // Only the tag line differs.
    std::string expected = before.console;
    // Replaces the first match, so the equality below also requires that the tag line is printed
    // once. The line must have been found: replace throws on npos.
    expected.replace(expected.find(tagBefore), tagBefore.size(), tagAfter);
    EXPECT_EQ(after.console, expected);

    // Each delivered frame: the block with LAYER_C and the frequencies
    // rewritten, nothing else.
    const uint8_t afreshFrequencies[8] = {0, 0, 0, 0, 64, 0, 0, 231};
    // The array is in tag row order, channels 4 to 7 before 0 to 3: the 64 of channel 0 is at
    // index 4 and the 231 of channel 3 at index 7.
    testsupport::FbkBuilder want = Recorded(afreshFrequencies);
    // The five samples match both channels, 1 + 8 = 9, and the three match bit 1 alone. The rest
    // have Cr 128, below channel 0's 150, but Y 100 is in entry 12, which leaves 8.
    want.Fill(3, [](int, int x, int y) { return y == 2 && x < 5 ? 9 : y == 3 && x >= 5 ? 1 : 8; });
    const std::string wantBytes(want.Bytes().begin(), want.Bytes().end());
    const std::vector<std::string> recorded = ListFiles(dir.File("rec"));
    ASSERT_EQ(recorded.size(), 5u);
    for (const std::string& name : recorded)
        EXPECT_EQ(ReadFile(dir.File("rec/" + name)), wantBytes) << name;

    // The object's channel images of the fourth frame: as recorded every
    // bit is set; afresh bit 1 marks the eight samples, bit 8 all but them
    // three, the other bits none.
    for (int bit = 0; bit < 8; ++bit) {
        const std::string name = "/LAYER_C" + std::to_string(bit) + ".BMP";
        testimage::Decoded was(ReadFile(dir.File("as-recorded") + DATA + name));
        testimage::Decoded is(ReadFile(dir.File("afresh") + DATA + name));
        ASSERT_EQ(is.width, 8);
        ASSERT_EQ(is.height, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool five = y == 2 && x < 5, three = y == 3 && x >= 5;
                // The image's number is the bit's position: LAYER_C0 shows mask 1 and LAYER_C3
                // shows mask 8.
                const bool set = bit == 0 ? five || three : bit == 3 ? !three : false;
                EXPECT_EQ(was.At(x, y, 0), 255) << name << " " << x << "," << y;
                EXPECT_EQ(is.At(x, y, 0), set ? 255 : 0) << name << " " << x << "," << y;
            }
    }
}

TEST(ColorTableRun, ABlockThatCannotBeDetectedAfreshGoesOnAsItCameAndIsTold) {
    ScratchDir dir;
    const testsupport::LayerShape layers[4] = {{24, 8, 8}, {19, 4, 4}, {19, 2, 2}, {20, 4, 4}};
    testsupport::FbkBuilder narrow(layers, 3);
    narrow.WriteFile(dir.File("narrow.fbk"));
    std::string error;
    // A table with no channel in use is still a valid file, so the run gets past the table check
    // and it is the block that cannot be detected.
    ASSERT_TRUE(
        rig::sensor::WriteColorTableFile(dir.File("t.cdt"), rig::sensor::EmptyCdtRecord(), &error));
    HostRun run = RunHost({"--input", dir.File("narrow.fbk"), "--color-table", dir.File("t.cdt"),
                           "--record", dir.File("rec")},
                          dir.Path());
    EXPECT_EQ(testsupport::CountLines(run.log,
                                      "vedrolux-host: frame 1 not detected with --color-table: "
                                      "LAYER_H has no tag row; delivered as it came"),
              1)
        << run.log;
    const std::string bytes(narrow.Bytes().begin(), narrow.Bytes().end());
    EXPECT_EQ(ReadFile(dir.File("rec/frame-000001.fbk")), bytes);
}

// The name becomes part of the test's name, where googletest takes letters, digits and
// underscores. The reason is the end of the log line, compared in full.
struct BadTable {
    const char* name;
    size_t bytes;
    const char* reason;
};

class ColorTableRunRefuses : public ::testing::TestWithParam<BadTable> {};

TEST_P(ColorTableRunRefuses, BeforeTheMediumIsMade) {
    ScratchDir dir;
    std::vector<uint8_t> record = rig::sensor::EmptyCdtRecord();
    record.resize(GetParam().bytes);
    // The same word holds 3 in the object's table of three channels. Channel 0's bit word, at 192
    // + 8 = 200, stays zero, and that is what the host refuses. The short record is left alone, as
    // its size already stops it.
    if (record.size() == 1344) record[32] = 1;  // channel 0 in use with bit 0
    FILE* file = std::fopen(dir.File("t.cdt").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(record.data(), 1, record.size(), file);
    // Closing writes out the buffered bytes; the host is another process and must find the whole
    // file.
    std::fclose(file);
    HostRun run = RunHost({"--color-table", dir.File("t.cdt")}, dir.Path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.console, "");
    EXPECT_EQ(run.log, "vedrolux-host: --color-table " + dir.File("t.cdt") + ": " +
                           GetParam().reason + "\n");
    // The table file is still the sole entry, so the refused run left nothing behind in its
    // working directory.
    EXPECT_EQ(ListFiles(dir.Path()), std::vector<std::string>{"t.cdt"});
    EXPECT_FALSE(testsupport::FileExists(dir.File("MS")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColorTableRunRefuses,
    ::testing::Values(BadTable{"Short", 1000, "a colour table is 1344 bytes, not 1000"},
                      BadTable{"ChannelWithoutABit", 1344,
                               "channel 0 has bit 0x0, not one of 1, 2, 4 ... 128"}),
    [](const ::testing::TestParamInfo<BadTable>& info) { return info.param.name; });

}  // namespace

namespace {

// The part of the page from the channels' heading to the next heading.
std::string ChannelSection(const std::string& page) {
    const size_t start = page.find("<h2 id=\"channels\">");
    if (start == std::string::npos) return "";
    // The search starts one past the heading so as not to find it again. With no later heading,
    // find gives npos, and the length is then large enough for substr to run to the end of the
    // page.
    return page.substr(start, page.find("<h2", start + 1) - start);
}

TEST(ColorTableRun, TheReportSaysWhichTableDetectedAndShowsLayerMBesideTheChannels) {
    ScratchDir dir;
    MakeDirectories({dir.File("own"), dir.File("file")});
    ASSERT_EQ(RunHost({"--frames", "5", "--save-color-table", dir.File("t.cdt"), "--report",
                       dir.File("own.html")},
                      dir.File("own"))
                  .status,
              0);
    // Has to follow the run above, which saves the table read here.
    ASSERT_EQ(RunHost({"--frames", "5", "--color-table", dir.File("t.cdt"), "--report",
                       dir.File("file.html")},
                      dir.File("file"))
                  .status,
              0);
    const std::string own = ChannelSection(ReadFile(dir.File("own.html")));
    const std::string file = ChannelSection(ReadFile(dir.File("file.html")));
    EXPECT_NE(own.find("<p class=\"table\">Detected with the colour table the object "
                       "installed.</p>"),
              std::string::npos)
        << own;
    EXPECT_NE(file.find("<p class=\"table\">Detected with the colour table " + dir.File("t.cdt") +
                        " (--color-table), in place of the one the object installed.</p>"),
              std::string::npos)
        << file;
    for (const std::string& section : {own, file}) {
        const size_t middle = section.find("LAYER_M2.BMP");
        ASSERT_NE(middle, std::string::npos) << section;
        EXPECT_LT(middle, section.find("LAYER_C0.BMP"));
        EXPECT_LT(section.find("LAYER_C0.BMP"), section.find("LAYER_C7.BMP"));
    }
}

}  // namespace
