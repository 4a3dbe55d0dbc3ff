// vedrolux-cdt end to end: a table learnt from a picture and mask whose
// colours are worked out by hand, its bytes, its figures, its listing and
// its C++ compiled and run; each refusal one line naming the file, with a
// non-zero status and nothing written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pictures/PngReader.h"
#include "rig/sensor/ColorTableFile.h"
#include "sources/Scene.h"
#include "tests/support/FbkBuilder.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

namespace {

using testsupport::ListFiles;
using testsupport::ReadFile;
using testsupport::ScratchDir;

// What one run of the tool left behind; each test compares err as well as status, so an unexpected
// note on the error stream fails a run that otherwise succeeded.
struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the tool with the given directory as its working directory, so the tests can pass bare
// names such as red.ppm and expect those same names back in messages. The host helper's console
// becomes out and its log becomes err.
ToolRun RunCdt(const std::string& arguments, const std::string& directory) {
    const testsupport::HostRun run = testsupport::RunLine(VEDROLUX_CDT_PATH, arguments, directory);
    return ToolRun{run.status, run.console, run.log};
}

// Writes a binary PPM, row by row from the top. The caller must pass width * height pixels, as the
// count is not checked against the header. It returns void because ASSERT_NE needs that, and a
// failed assertion leaves only this helper, not the test that called it.
void WritePpm(const std::string& path, int width, int height,
              const std::vector<std::array<uint8_t, 3>>& pixels) {
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    // Exactly one newline may follow the 255: whatever comes after it is already pixel data.
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    for (const auto& pixel : pixels) std::fwrite(pixel.data(), 1, 3, file);
    std::fclose(file);
}

void WriteText(const std::string& path, const std::string& text) {
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

// The four bytes of a 32-bit value as a table file holds them, lowest first: Word(21) is 15 00 00
// 00 in hex. Shifting instead of copying memory gives the same bytes on a host of either byte
// order.
std::string Word(uint32_t value) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// In a directory "work" of the scratch directory: red.ppm, 32 x 8, its left
// half (170, 0, 0) (Y 51, Cr 188, Cb 102 in the camera's conversion), its
// right half grey 100 (Y 100, Cr and Cb 128); red-mask.ppm white on the
// left, black on the right; black-mask.ppm all black; small-mask.ppm of
// 16 x 8.
std::string MakePictures(const ScratchDir& dir) {
    const std::string work = dir.File("work");
    // The directory has to exist before the first WritePpm, since fopen creates files but no
    // directories. The path is returned so that the tests can run the tool inside it.
    mkdir(work.c_str(), 0777);
    std::vector<std::array<uint8_t, 3>> picture, mask;
    // Rows outside, columns inside: this is the order in which a PPM stores its pixels, and
    // picture and mask must stay in step pixel for pixel.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 32; ++x) {
            picture.push_back(x < 16 ? std::array<uint8_t, 3>{170, 0, 0}
                                     : std::array<uint8_t, 3>{100, 100, 100});
            mask.push_back(x < 16 ? std::array<uint8_t, 3>{255, 255, 255}
                                  : std::array<uint8_t, 3>{0, 0, 0});
        }
    WritePpm(work + "/red.ppm", 32, 8, picture);
    WritePpm(work + "/red-mask.ppm", 32, 8, mask);
    // The elements of a vector made from a count alone are zeroed, so this mask and the next are
    // black throughout.
    WritePpm(work + "/small-mask.ppm", 16, 8, std::vector<std::array<uint8_t, 3>>(16 * 8));
    WritePpm(work + "/black-mask.ppm", 32, 8, std::vector<std::array<uint8_t, 3>>(32 * 8));
    return work;
}

// One table goes through all four commands in turn: learn writes t.cdt, then test, show and source
// each read it. The later steps mean nothing without the file, so the statuses are asserted, not
// just expected.
TEST(CdtTool, LearnsTestsShowsAndWritesSourceOfAHandBuiltPicture) {
    ScratchDir dir;
    const std::string work = MakePictures(dir);
    // A size of 16x4 goes with a 32x8 picture, twice as large each way. The colours are judged on
    // LAYER_M, half the size each way, so 8 x 2 = 16 samples: 8 from the red half and 8 from the
    // grey half.
    ToolRun learn = RunCdt(
        "learn --table t.cdt --channel 0 --bit 4 --margin 3 --size 16x4 "
        "--min-samples 1 red.ppm red-mask.ppm",
        work);
    ASSERT_EQ(learn.status, 0) << learn.err;
    EXPECT_EQ(learn.err, "");
    EXPECT_EQ(learn.out,
              "channel 0 (bit 4) learnt from 8 target samples of 1 picture: 1 entry learnt, 0 "
              "interpolated, 0 copied, 31 empty\n"
              "wrote t.cdt: channels in use 0 to 0\n");

    // Entry 6 (Y 48 to 55): Cr 188 and Cb 102, 3 levels either side.
    const std::string table = ReadFile(work + "/t.cdt");
    // The size follows from the layout checked below: 192 bytes of head, then 8 channel records of
    // 144 bytes, 192 + 8 * 144 = 1344. The count of channels in use is the word at 32.
    ASSERT_EQ(table.size(), 1344u);
    EXPECT_EQ(table.substr(32, 4), Word(1));
    // Channel 0's record opens with three words, the last of them the bit given to learn. Its 32
    // luminance entries of 4 bytes follow at 204.
    EXPECT_EQ(table.substr(192, 12), Word(21) + Word(0xFFFFFFFFu) + Word(4));
    // An entry covers 8 levels of Y, so Y 51 falls in entry 51 / 8 = 6. Its bytes are Cr lowest
    // and highest, then Cb lowest and highest: 188 - 3 = 0xB9, 188 + 3 = 0xBF, 102 - 3 = 0x63, 102
    // + 3 = 0x69. An empty entry has its lowest at 255 and its highest at 0, so no colour can
    // match. The explicit length 4 keeps the zero bytes, at which a plain C string would end.
    for (int n = 0; n < 32; ++n)
        EXPECT_EQ(table.substr(204 + 4 * n, 4),
                  n == 6 ? std::string("\xB9\xBF\x63\x69", 4) : std::string("\xFF\x00\xFF\x00", 4))
            << n;
    // The other channel records as an empty table has them.
    const std::vector<uint8_t> empty = rig::sensor::EmptyCdtRecord();
    EXPECT_EQ(table.substr(336), std::string(empty.begin() + 336, empty.end()));

    // Tested on the very picture it was learnt from, the table must find all of the red. The grey
    // has Y 100 and so falls in entry 12, which is empty: none of its 8 samples is detected.
    ToolRun test = RunCdt(
        "test --table t.cdt --size 16x4 --json t.json --out seen red.ppm "
        "red-mask.ppm",
        work);
    ASSERT_EQ(test.status, 0) << test.err;
    // With a single picture the closing row of totals repeats that picture's figures.
    EXPECT_EQ(test.out,
              "picture                              channel  bit   target detected   recall    "
              "other detected    false\n"
              "red.ppm                                    0    4        8        8  100.00%        "
              "8        0    0.00%\n"
              "the 1 picture                              0    4        8        8  100.00%        "
              "8        0    0.00%\n");
    // The JSON gives the rates as fractions of 1, where the console prints percentages.
    EXPECT_EQ(
        ReadFile(work + "/t.json"),
        "{\"table\":\"t.cdt\",\"pictures\":[{\"picture\":\"red.ppm\",\"mask\":\"red-mask.ppm\","
        "\"channels\":[{\"channel\":0,\"bit\":4,\"target\":8,\"detectedTarget\":8,\"recall\":"
        "1.000000,\"other\":8,\"detectedOther\":0,\"falsePositiveRate\":0.000000}]}],\"all\":"
        "[{\"channel\":0,\"bit\":4,\"target\":8,\"detectedTarget\":8,\"recall\":1.000000,"
        "\"other\":8,\"detectedOther\":0,\"falsePositiveRate\":0.000000}]}\n");
    EXPECT_EQ(ListFiles(work + "/seen"), std::vector<std::string>{"01-red-c0.png"});

    ToolRun show = RunCdt("show --table t.cdt --out t.png", work);
    ASSERT_EQ(show.status, 0) << show.err;
    EXPECT_NE(show.out.find("channel 0: bit 4, no sensor named\nentry  Y        Cr        Cb\n"
                            "    0  0-7      nothing\n"),
              std::string::npos)
        << show.out;
    EXPECT_NE(show.out.find("\n    6  48-55    185-191   99-105\n    7  56-63    nothing\n"),
              std::string::npos)
        << show.out;
    EXPECT_TRUE(testsupport::FileExists(work + "/t.png"));

    // The C++ compiles as C++98 and holds the record's words.
    ToolRun source = RunCdt("source --table t.cdt --name BALL", work);
    ASSERT_EQ(source.status, 0) << source.err;
    // The words compared are the entries' bytes read lowest first: B9 BF 63 69 becomes 0x6963BFB9,
    // and the empty FF 00 FF 00 becomes 0x00FF00FF. The program returns 0 only if all of them
    // agree.
    WriteText(work + "/use.cpp", "#include <stdint.h>\n" + source.out +
                                     "int main() {\n"
                                     "    return BALL_COUNT == 1 && BALL[0].bit == 4 &&\n"
                                     "           BALL[0].entries[6] == 0x6963BFB9u &&\n"
                                     "           BALL[0].entries[7] == 0x00FF00FFu ? 0 : 1;\n"
                                     "}\n");
    // With -Werror a mere warning in the generated source fails the test. The && chain makes the
    // exit status zero only when the source has compiled and the program run from it has returned
    // 0 too.
    const std::string compile = "cd '" + work + "' && c++ -std=c++98 -pedantic -Wall -Wextra " +
                                "-Werror use.cpp -o use 2>&1 && ./use";
    EXPECT_EQ(std::system(compile.c_str()), 0) << source.out;
}

// Starts from a table that the object itself handed over, with channels 0 to 2 in use, so channel
// 3 is the next one free and bit 8 is not yet taken.
TEST(CdtTool, LearningAddsAChannelAndKeepsTheOthers) {
    ScratchDir dir;
    const std::string work = MakePictures(dir);
    ASSERT_EQ(testsupport::RunHost({"--frames", "1", "--save-color-table", work + "/own.cdt"}, work)
                  .status,
              0);
    const std::string own = ReadFile(work + "/own.cdt");
    ToolRun learn = RunCdt(
        "learn --table own.cdt --channel 3 --bit 8 --size 16x4 "
        "--min-samples 1 red.ppm red-mask.ppm",
        work);
    ASSERT_EQ(learn.status, 0) << learn.err;
    EXPECT_EQ(learn.out.substr(learn.out.find("wrote")), "wrote own.cdt: channels in use 0 to 3\n");
    const std::string grown = ReadFile(work + "/own.cdt");
    ASSERT_EQ(grown.size(), 1344u);
    // The count goes to 4; channel 3 is new; everything else is the object's.
    EXPECT_EQ(grown.substr(32, 4), Word(4));
    EXPECT_EQ(grown.substr(0, 32), own.substr(0, 32));
    // Records are 144 bytes from 192 on, so channel 3's starts at 192 + 3 * 144 = 624 and ends at
    // 768. This range is the rest of the head and channels 0 to 2; the last check covers channels
    // 4 to 7.
    EXPECT_EQ(grown.substr(36, 624 - 36), own.substr(36, 624 - 36));
    EXPECT_EQ(grown.substr(624, 12), Word(21) + Word(0xFFFFFFFFu) + Word(8));
    EXPECT_EQ(grown.substr(768), own.substr(768));
}

TEST(CdtTool, SceneFramesAndMasksAreTheScenesOwnAndARecordingOfThemLearnsTheSameTable) {
    ScratchDir dir;
    const std::string work = dir.File("work");
    ASSERT_EQ(mkdir(work.c_str(), 0777), 0);
    ToolRun scene =
        RunCdt("scene --scene ball-dim --first 2 --frames 3 --size 48x36 --out m", work);
    ASSERT_EQ(scene.status, 0) << scene.err;
    EXPECT_EQ(scene.out,
              "wrote 3 frames of the scene ball-dim and their masks to m/ (96 x 72 pictures)\n");
    std::vector<std::string> expected;
    for (int n = 2; n <= 4; ++n)
        for (const char* part : {"", "-ball", "-blue-green", "-orange"})
            expected.push_back("frame-00000" + std::to_string(n) + part + ".png");
    // The loop puts the plain picture before its masks, but '-' sorts before '.', so
    // frame-000002-ball.png comes ahead of frame-000002.png in the listing.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ListFiles(work + "/m"), expected);
    // Frame 3 (index 2) and its ball mask, as the scene draws them.
    pictures::RgbPicture drawn, mask, read;
    // File names and --first count frames from 1, while the scene functions count from 0:
    // frame-000003 is index 2. The drawing is 96 x 72, twice the 48x36 asked for.
    ASSERT_TRUE(sources::DrawScene("ball-dim", 2, 96, 72, &drawn));
    ASSERT_TRUE(sources::DrawSceneMask("ball-dim", "ball", 2, 96, 72, &mask));
    pictures::PictureKeeper keeper, maskKeeper;
    std::string error;
    ASSERT_TRUE(pictures::ReadPng(work + "/m/frame-000003.png", &keeper, &error)) << error;
    ASSERT_TRUE(pictures::ReadPng(work + "/m/frame-000003-ball.png", &maskKeeper, &error)) << error;
    EXPECT_EQ(keeper.Picture().rgb, drawn.rgb);
    EXPECT_EQ(maskKeeper.Picture().rgb, mask.rgb);

    // The camera's recording of the same frames: its blocks hold the
    // LAYER_M the pictures make, so the table learnt is the same. An instant
    // camera delivers the scene's frames 1 to 4, none lost.
    ASSERT_EQ(testsupport::RunHost({"--scene", "ball-dim", "--size", "48x36", "--frames", "4",
                                    "--instant", "--record", "rec", "--medium", "MS"},
                                   work)
                  .status,
              0);
    // Both lists pair frames 2 to 4 with the same mask files, so only the source of the colours
    // differs between the two runs. The recording's frame 1 is left out, having no mask among
    // those written.
    std::string pictures, blocks;
    for (int n = 2; n <= 4; ++n) {
        const std::string frame = "frame-00000" + std::to_string(n);
        pictures += " m/" + frame + ".png m/" + frame + "-ball.png";
        blocks += " rec/" + frame + ".fbk m/" + frame + "-ball.png";
    }
    ToolRun fromPictures = RunCdt(
        "learn --table p.cdt --channel 0 --bit 1 --size 48x36 --min-samples 1" + pictures, work);
    ToolRun fromBlocks =
        RunCdt("learn --table b.cdt --channel 0 --bit 1 --min-samples 1" + blocks, work);
    ASSERT_EQ(fromPictures.status, 0) << fromPictures.err;
    ASSERT_EQ(fromBlocks.status, 0) << fromBlocks.err;
    // Just the first line is compared, because the second names the table written, p.cdt or b.cdt.
    EXPECT_EQ(fromBlocks.out.substr(0, fromBlocks.out.find('\n')),
              fromPictures.out.substr(0, fromPictures.out.find('\n')));
    EXPECT_EQ(ReadFile(work + "/b.cdt"), ReadFile(work + "/p.cdt"));
}

// --size makes frames of pictures and sizes raw dumps; frame blocks carry
// their own size, so given with nothing but blocks it is said to be unused.
struct SizeNote {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores. The same holds for Refusal.
    const char* name;
    const char* arguments;
    bool noted;
};

class CdtToolSizeNote : public ::testing::TestWithParam<SizeNote> {};

TEST_P(CdtToolSizeNote, IsOneLineWhenOnlyFrameBlocksAreGiven) {
    ScratchDir dir;
    const std::string work = MakePictures(dir);
    // LAYER_M all (Y 51, Cr 188, Cb 102), the red of red.ppm; its mask all
    // white, of LAYER_M's size.
    testsupport::FbkBuilder block = testsupport::FbkBuilder::Standard(16, 8);
    // Layer 1 is LAYER_M; sub 0 is Y, sub 1 is Cr and any other is Cb.
    block.Fill(1, [](int sub, int, int) { return sub == 0 ? 51 : sub == 1 ? 188 : 102; });
    block.WriteFile(work + "/frame.fbk");
    WritePpm(work + "/frame-mask.ppm", 8, 4,
             std::vector<std::array<uint8_t, 3>>(8 * 4, {255, 255, 255}));
    // A valid table with channel 0 in use on bit 1, for the cases that test an existing table.
    std::vector<uint8_t> one = rig::sensor::EmptyCdtRecord();
    rig::sensor::CdtChannelRecord channel{-1, {}};
    channel.channel.bit = 1;
    rig::sensor::PutCdtChannel(&one, 0, channel);
    std::string error;
    ASSERT_TRUE(rig::sensor::WriteColorTableFile(work + "/one.cdt", one, &error)) << error;

    ToolRun run = RunCdt(GetParam().arguments, work);
    // An unused --size earns a note, not a refusal: the status stays 0, and the output must not be
    // empty, which shows that the command did its work.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, GetParam().noted ? "vedrolux-cdt: --size is ignored: frame block files "
                                          "carry their own size\n"
                                        : "");
    EXPECT_NE(run.out, "");
}

// The first case gives the block twice and still expects a single note, not one per file. The
// second gives a size that is not the block's 16x8 and must run all the same. In the last the
// picture needs --size, so nothing is said.
INSTANTIATE_TEST_SUITE_P(
    Cases, CdtToolSizeNote,
    ::testing::Values(
        SizeNote{"LearnFromBlocksWithSize",
                 "learn --table new.cdt --channel 0 --bit 1 --min-samples 1 --size 16x4 frame.fbk "
                 "frame-mask.ppm frame.fbk frame-mask.ppm",
                 true},
        SizeNote{"TestOfBlocksWithSize",
                 "test --table one.cdt --size 32x24 frame.fbk frame-mask.ppm", true},
        SizeNote{
            "LearnFromBlocksWithoutSize",
            "learn --table new.cdt --channel 0 --bit 1 --min-samples 1 frame.fbk frame-mask.ppm",
            false},
        SizeNote{"LearnFromABlockAndAPicture",
                 "learn --table new.cdt --channel 0 --bit 1 --min-samples 1 --size 16x4 frame.fbk "
                 "frame-mask.ppm red.ppm red-mask.ppm",
                 false}),
    [](const ::testing::TestParamInfo<SizeNote>& info) { return info.param.name; });

struct Refusal {
    const char* name;
    const char* arguments;
    // In the cases below, 2 is for a command line that is wrong in itself, such as a channel of 8
    // or an unknown option, and 1 for trouble that shows only from the files' contents or absence.
    int status;
    const char* line;
};

class CdtToolRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(CdtToolRefuses, WithOneLineAndNothingWritten) {
    ScratchDir dir;
    const std::string work = MakePictures(dir);
    WriteText(work + "/short.cdt", std::string(100, '\0'));
    std::vector<uint8_t> one = rig::sensor::EmptyCdtRecord();
    rig::sensor::CdtChannelRecord channel{-1, {}};
    channel.channel.bit = 1;
    rig::sensor::PutCdtChannel(&one, 0, channel);
    std::string error;
    ASSERT_TRUE(rig::sensor::WriteColorTableFile(work + "/one.cdt", one, &error)) << error;
    // The header promises 32 * 8 * 3 = 768 bytes of pixels and two follow, so reading stops within
    // row 0.
    WriteText(work + "/bad.ppm", "P6\n32 8\n255\n\x01\x02");
    // Taken after the last of the inputs is written and before the tool runs, so that any
    // difference afterwards is the tool's doing.
    const std::vector<std::string> before = ListFiles(work);
    const std::string oneBytes = ReadFile(work + "/one.cdt");

    ToolRun run = RunCdt(GetParam().arguments, work);
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_EQ(run.err, std::string("vedrolux-cdt: ") + GetParam().line + "\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ListFiles(work), before);
    // The list of names would not show a table overwritten in place, so its bytes are compared as
    // well.
    EXPECT_EQ(ReadFile(work + "/one.cdt"), oneBytes);
    // The word struct is needed, as stat alone names the function. A directory called out is
    // looked for separately because ListFiles does not list directories.
    struct stat info;
    EXPECT_NE(stat((work + "/out").c_str(), &info), 0) << "out was made";
}

// Each case should break one rule only, or another message could come first. ChannelLeavingAGap
// takes the free bit 2, so that just the gap is wrong; BitOfAnotherChannel takes channel 1, the
// next in turn, so that just the bit is. NoTarget gives no --min-samples, and the 8 in its message
// is the default; NothingToLearn asks for 9 where the red half yields 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, CdtToolRefuses,
    ::testing::Values(
        Refusal{"MaskOfAnotherSize",
                "learn --table new.cdt --channel 0 --bit 1 red.ppm small-mask.ppm", 1,
                "small-mask.ppm: the mask is 16x8, its picture red.ppm is 32x8"},
        Refusal{"PictureThatCannotBeRead", "test --table one.cdt --out out bad.ppm red-mask.ppm", 1,
                "bad.ppm: truncated: the file ends in row 0 of 8"},
        Refusal{"MissingPicture", "learn --table one.cdt --channel 0 --bit 1 none.png red-mask.ppm",
                1, "none.png: No such file or directory"},
        Refusal{"TableOfTheWrongSize", "test --table short.cdt red.ppm red-mask.ppm", 1,
                "short.cdt: a colour table is 1344 bytes, not 100"},
        Refusal{"LearningIntoATableOfTheWrongSize",
                "learn --table short.cdt --channel 0 --bit 1 red.ppm red-mask.ppm", 1,
                "short.cdt: a colour table is 1344 bytes, not 100"},
        Refusal{"ChannelOutOfRange",
                "learn --table one.cdt --channel 8 --bit 1 red.ppm red-mask.ppm", 2,
                "learn: --channel 8: channels are 0 to 7"},
        Refusal{"ShowTakesNoChannel", "show --table one.cdt --channel 0", 2,
                "show: unknown option '--channel' (see --help)"},
        // Only PNG is written: a JPEG name would get PNG bytes under it.
        Refusal{"ShowToAJpegName", "show --table one.cdt --out out.jpg", 2,
                "show: --out out.jpg: the drawing is written as PNG, so its name ends in .png"},
        Refusal{"ShowToANameWithoutKind", "show --table one.cdt --out out", 2,
                "show: --out out: the drawing is written as PNG, so its name ends in .png"},
        Refusal{"TestedChannelNotInUse",
                "test --table one.cdt --channel 2 --out out red.ppm red-mask.ppm", 1,
                "one.cdt: channel 2 is not in use (0 to 0 are)"},
        Refusal{"ChannelLeavingAGap",
                "learn --table one.cdt --channel 2 --bit 2 red.ppm red-mask.ppm", 1,
                "one.cdt: channel 2 would leave a gap: the channels in use are 0 to 0, so the "
                "next is 1"},
        Refusal{"BitOfAnotherChannel",
                "learn --table one.cdt --channel 1 --bit 1 red.ppm red-mask.ppm", 1,
                "one.cdt: bit 1 is channel 0's already"},
        Refusal{"NotABit", "learn --table one.cdt --channel 1 --bit 3 red.ppm red-mask.ppm", 2,
                "learn: --bit 3: a bit is one of 1, 2, 4 ... 128"},
        Refusal{"PictureWithoutMask", "test --table one.cdt red.ppm", 2,
                "red.ppm: a picture without its mask"},
        Refusal{"NoTarget",
                "learn --table one.cdt --channel 1 --bit 2 --size 16x4 red.ppm black-mask.ppm", 1,
                "nothing learnt: 0 target samples, and no luminance entry has 8 of them"},
        Refusal{"NothingToLearn",
                "learn --table one.cdt --channel 1 --bit 2 --size 16x4 --min-samples 9 red.ppm "
                "red-mask.ppm",
                1, "nothing learnt: 8 target samples, and no luminance entry has 9 of them"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

}  // namespace
