// Recording and replay end to end: a recorded run played back from its
// directory gives the same files and console; --loop starts the inputs
// over; a directory gives its inputs in name order.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/FbkBuilder.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

namespace {

using testsupport::ExpectSameFiles;
using testsupport::HostRun;
using testsupport::ListFiles;
using testsupport::ReadFile;
using testsupport::RunHost;
using testsupport::ScratchDir;

const char* const DATA = "/MS/OPEN-R/MW/DATA/P";

// The frame numbers of the tag lines, in order.
std::vector<std::string> TagFrameNumbers(const std::string& console) {
    std::vector<std::string> numbers;
    std::istringstream in(console);
    std::string word;
    while (in >> word)
        if (word == "FrameNumber" && in >> word) numbers.push_back(word);
    return numbers;
}

TEST(Recording, APlayedBackRecordingGivesTheSameFilesConsoleAndRecording) {
    ScratchDir dir;
    const std::string first = dir.File("first"), second = dir.File("second");
    ASSERT_EQ(system(("mkdir '" + first + "' '" + second + "'").c_str()), 0);
    HostRun recorded =
        RunHost({"--size", "48x36", "--frames", "7", "--record", dir.File("rec")}, first);
    ASSERT_EQ(recorded.status, 0) << recorded.log;
    const std::vector<std::string> frames = ListFiles(dir.File("rec"));
    ASSERT_EQ(frames,
              (std::vector<std::string>{"frame-000001.fbk", "frame-000002.fbk", "frame-000003.fbk",
                                        "frame-000004.fbk", "frame-000005.fbk", "frame-000006.fbk",
                                        "frame-000007.fbk"}));
    // While the first frames' files are written the camera's frames 2 to 5
    // and 9 to 14 go by: the tag lines are those of frames 15 to 17.
    EXPECT_EQ(TagFrameNumbers(recorded.console), (std::vector<std::string>{"f", "10", "11"}));
    const std::string lost = ", frames lost 10,";
    ASSERT_NE(recorded.log.find(lost), std::string::npos) << recorded.log;

    HostRun replayed = RunHost({"--input", dir.File("rec"), "--record", dir.File("again")}, second);
    ASSERT_EQ(replayed.status, 0) << replayed.log;
    EXPECT_EQ(replayed.console, recorded.console);
    // The recording is delivered block after block, at the same times; none
    // of its frames is lost.
    std::string expectedLog = recorded.log;
    expectedLog.replace(expectedLog.find(lost), lost.size(), ", frames lost 0,");
    EXPECT_EQ(replayed.log, expectedLog);
    ExpectSameFiles(first + DATA, second + DATA);
    // Each recorded frame is the exact block the camera sent.
    ExpectSameFiles(dir.File("rec"), dir.File("again"));
}

TEST(Recording, LoopStartsTheRecordingOverUntilTheFramesAreDelivered) {
    ScratchDir dir;
    std::vector<std::string> args{"--input"};
    for (uint32_t number : {0x21u, 0x22u, 0x23u}) {
        const std::string path = dir.File("f" + std::to_string(number) + ".fbk");
        testsupport::FbkBuilder::Standard(16, 4, number).WriteFile(path);
        args.push_back(path);
    }
    args.insert(args.end(), {"--loop", "--frames", "9"});
    HostRun run = RunHost(args, dir.Path());
    ASSERT_EQ(run.status, 0) << run.log;
    // Steps 4 to 8 take deliveries 5 to 9: the second, third, first...
    EXPECT_EQ(TagFrameNumbers(run.console),
              (std::vector<std::string>{"22", "23", "21", "22", "23"}));
    EXPECT_NE(run.log.find("frames delivered 9, handled 9"), std::string::npos) << run.log;

    // Without --loop the same files are played once.
    args.erase(args.end() - 3, args.end());
    HostRun once = RunHost(args, dir.Path());
    EXPECT_NE(once.log.find("frames delivered 3, handled 3"), std::string::npos) << once.log;
}

TEST(Recording, ADirectoryGivesItsInputsInNameOrderAndNothingElse) {
    ScratchDir dir;
    const std::string in = dir.File("in");
    ASSERT_EQ(system(("mkdir '" + in + "' '" + in + "/sub.fbk'").c_str()), 0);
    // "a.PPM" sorts before "b.fbk"; the text file and the directory are not inputs.
    ASSERT_EQ(system(("cp '" + std::string(VEDROLUX_SOURCE_DIR) +
                      "/tests/pictures/fixtures/rgb-5x3.ppm' '" + in + "/a.PPM'")
                         .c_str()),
              0);
    testsupport::FbkBuilder::Standard(16, 4, 0x77).WriteFile(in + "/b.fbk");
    {
        FILE* notes = std::fopen((in + "/notes.txt").c_str(), "w");
        ASSERT_NE(notes, nullptr);
        std::fputs("not a frame\n", notes);
        std::fclose(notes);
    }
    // An instant camera, so that every second frame is the block.
    HostRun run = RunHost({"--input", in, "--frames", "6", "--instant"}, dir.Path());
    ASSERT_EQ(run.status, 0) << run.log;
    // The picture's frames count from 1 by delivery; the block keeps its own.
    EXPECT_EQ(TagFrameNumbers(run.console), (std::vector<std::string>{"5", "77"}));
}

TEST(Recording, RefusedBeforeTheMediumIsMade) {
    ScratchDir dir;
    const std::string empty = dir.File("empty"), old = dir.File("old");
    ASSERT_EQ(system(("mkdir '" + empty + "' '" + old + "'").c_str()), 0);
    testsupport::FbkBuilder::Standard(16, 4, 1).WriteFile(old + "/frame-000001.fbk");
    const std::string file = dir.File("file");
    testsupport::FbkBuilder::Standard(16, 4, 1).WriteFile(file);
    struct Row {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::string named;
    };
    const Row rows[] = {
        {"a directory without inputs", {"--input", empty}, 1, empty},
        {"a recording into an old recording", {"--record", old}, 1, old},
        {"a recording into a file", {"--record", file}, 1, file},
        {"a loop without inputs", {"--loop", "--frames", "3"}, 2, "--loop"},
        {"a loop without an end", {"--input", file, "--loop"}, 2, "--frames"},
        {"a recording without a directory", {"--record"}, 2, "--record"},
        // 40 000 s of frame times are 1 200 001 frames, not 40 000 001 milliseconds.
        {"a recording longer than it keeps",
         {"--record", dir.File("long"), "--lifecycle", "start,at:40000000,stop,destroy"},
         2,
         "--record keeps at most 999999 frames, not 1200001"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HostRun run = RunHost(row.args, dir.Path());
        EXPECT_EQ(run.status, row.status);
        EXPECT_EQ(testsupport::CountLines(run.log, ""), 1) << run.log;
        EXPECT_NE(run.log.find(row.named), std::string::npos) << run.log;
        EXPECT_FALSE(testsupport::FileExists(dir.File("MS")));
    }
    EXPECT_EQ(ListFiles(old), (std::vector<std::string>{"frame-000001.fbk"}));
}

}  // namespace
