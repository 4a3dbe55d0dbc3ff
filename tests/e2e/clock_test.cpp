// The simulated clock end to end: the camera captures frame k at k/30 s,
// the object's files take the medium's time, and the frames captured while
// the object is busy are lost, by counts worked out by hand from the model
// (20 ms a file, 500 000 bytes a second, 1 ms a handled frame).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/Json.h"
#include "tests/support/FbkBuilder.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

namespace {

using testsupport::HostRun;
using testsupport::ReadFile;
using testsupport::RunHost;
using testsupport::ScratchDir;

// The frame log's frame lines, parsed (the header line passed over).
std::vector<testjson::Value> FrameLog(const std::string& path) {
    std::vector<testjson::Value> frames;
    std::istringstream in(ReadFile(path));
    std::string line;
    while (std::getline(in, line)) {
        testjson::Value value;
        EXPECT_TRUE(testjson::Parse(line, &value)) << line;
        if (!value.contains("vedrolux")) frames.push_back(value);
    }
    return frames;
}

long long Microseconds(const testjson::Value& milliseconds) {
    return std::llround(milliseconds.get<double>() * 1000);
}

std::vector<long long> Field(const std::vector<testjson::Value>& frames, const char* name) {
    std::vector<long long> values;
    for (const testjson::Value& frame : frames) values.push_back(frame.at(name).get<long long>());
    return values;
}

struct MediumCase {
    const char* name;
    std::vector<std::string> options;
    // The camera frames delivered and the frames lost before each.
    std::vector<long long> frameNumbers;
    std::vector<long long> lostBefore;
};

// The scene's first four frames write 403 308 bytes in three files, 14 454
// in one, 3 654 in one and 130 086 in nine; later frames write nothing.
const MediumCase MEDIA[] = {
    // Frame 1 at 33.334 ms keeps the object until 33.334 + 60 + 806.616 + 1
    // = 900.950 ms: frame 28 (933.334 ms) is next, 26 are lost. Frame 28
    // ends at 983.242 (one lost), frame 30 at 1028.308 (none), frame 31 at
    // 1474.506 (13 lost, frame 45 at 1500 ms). 40 in all.
    {"default medium", {}, {1, 28, 30, 31, 45, 46, 47, 48}, {0, 26, 1, 0, 13, 0, 0, 0}},
    // No latency, 1 000 000 bytes a second: frame 1 ends at 437.642 ms
    // (12 lost), frame 14 at 482.121, frame 15 at 504.654, frame 16 at
    // 664.420 (3 lost).
    {"fast medium",
     {"--medium-latency", "0", "--medium-speed", "1000000"},
     {1, 14, 15, 16, 20, 21, 22, 23},
     {0, 12, 0, 0, 3, 0, 0, 0}},
    // 100 ms a file: frame 1 ends at 1140.950 ms (33 lost), frame 35 at
    // 1296.575 (3 lost), frame 39 at 1408.308 (3 lost), frame 43 at
    // 2594.506 (34 lost).
    {"slow files",
     {"--medium-latency", "100"},
     {1, 35, 39, 43, 78, 79, 80, 81},
     {0, 33, 3, 3, 34, 0, 0, 0}},
};

class MediumTime : public ::testing::TestWithParam<MediumCase> {};

TEST_P(MediumTime, LosesTheFramesTheModelPredicts) {
    const MediumCase& c = GetParam();
    ScratchDir dir;
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"--frame-log", dir.File("frames.jsonl")});
    HostRun run = RunHost(args, dir.Path());
    ASSERT_EQ(run.status, 0) << run.log;
    const std::vector<testjson::Value> frames = FrameLog(dir.File("frames.jsonl"));
    ASSERT_EQ(frames.size(), 8u);
    EXPECT_EQ(Field(frames, "frameNumber"), c.frameNumbers);
    EXPECT_EQ(Field(frames, "lostBefore"), c.lostBefore);
    long long lost = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        lost += c.lostBefore[i];
        // Captured at k/30 s rounded up to a microsecond, delivered at once:
        // the object was waiting for it.
        const long long k = c.frameNumbers[i];
        EXPECT_EQ(Microseconds(frames[i].at("capturedMs")), (k * 1000000 + 29) / 30)
            << "frame " << k;
        EXPECT_EQ(Microseconds(frames[i].at("deliveredMs")),
                  Microseconds(frames[i].at("capturedMs")));
        // The field counter agrees with the camera's own count.
        EXPECT_EQ(frames[i].at("fieldCounter").get<long long>(), 2 * k);
        if (i > 0) {
            EXPECT_EQ(frames[i].at("dropped").get<long long>(), c.lostBefore[i]);
        }
    }
    EXPECT_NE(run.log.find(", frames lost " + std::to_string(lost) + ", "), std::string::npos)
        << run.log;
}

std::string MediumName(const ::testing::TestParamInfo<MediumCase>& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p) name += *p == ' ' ? '_' : *p;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Media, MediumTime, ::testing::ValuesIn(MEDIA), MediumName);

TEST(Clock, TwoRunsWithTheSameOptionsGiveTheSameFrameLogAndFiles) {
    ScratchDir dir;
    const std::vector<std::string> script = {"--lifecycle",
                                             "start,frames:5,at:2500,stop,frames:2,start,at:4000,"
                                             "destroy"};
    std::vector<std::string> first = script, second = script;
    first.insert(first.end(), {"--medium", dir.File("MS1"), "--frame-log", dir.File("one")});
    second.insert(second.end(), {"--medium", dir.File("MS2"), "--frame-log", dir.File("two")});
    HostRun a = RunHost(first, dir.Path());
    HostRun b = RunHost(second, dir.Path());
    ASSERT_EQ(a.status, 0) << a.log;
    ASSERT_EQ(b.status, 0) << b.log;
    // The header line names the run's own command and date; every frame
    // line after it is the same.
    const std::string one = ReadFile(dir.File("one")), two = ReadFile(dir.File("two"));
    ASSERT_NE(one.find('\n'), std::string::npos);
    ASSERT_NE(two.find('\n'), std::string::npos);
    EXPECT_GT(one.size() - one.find('\n'), 1000u);
    EXPECT_EQ(one.substr(one.find('\n')), two.substr(two.find('\n')));
    EXPECT_EQ(a.console, b.console);
    EXPECT_EQ(a.log, b.log);
    for (const char* name : {"LAYER_H.BMP", "LAYER_HR.BMP", "LAYER_C3.BMP", "LAYER_M2.BMP"})
        EXPECT_EQ(ReadFile(dir.File(std::string("MS1/OPEN-R/MW/DATA/P/") + name)),
                  ReadFile(dir.File(std::string("MS2/OPEN-R/MW/DATA/P/") + name)))
            << name;
}

// The console of a host that captured every frame the moment readiness
// arrived: frame n has field counter 2n, nothing is lost.
const char* const INSTANT_CONSOLE =
    "SAVE LAYER_H.BMP ... DONE\n"
    "SAVE LAYER_H.RAW ... DONE\n"
    "SAVE LAYER_HR.BMP ... DONE\n"
    "SAVE LAYER_M.BMP ... DONE\n"
    "SAVE LAYER_L.BMP ... DONE\n"
    "SAVE LAYER_C ... DONE\n"
    "SAVE LAYER_M2.BMP ... DONE\n"
    "FrameNumber 5 FieldCounter a ColorFreq 25 15 19 0 0 0 0 0 \n"
    "FrameNumber 6 FieldCounter c ColorFreq 24 14 19 0 0 0 0 0 \n"
    "FrameNumber 7 FieldCounter e ColorFreq 25 17 19 0 0 0 0 0 \n"
    "FrameNumber 8 FieldCounter 10 ColorFreq 22 19 19 0 0 0 0 0 \n";

TEST(Clock, AnInstantCameraLosesNothing) {
    ScratchDir dir;
    HostRun run = RunHost({"--instant", "--frame-log", dir.File("frames.jsonl")}, dir.Path());
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.console, INSTANT_CONSOLE);
    const std::vector<testjson::Value> frames = FrameLog(dir.File("frames.jsonl"));
    ASSERT_EQ(frames.size(), 8u);
    EXPECT_EQ(Field(frames, "frameNumber"), (std::vector<long long>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Field(frames, "lostBefore"), (std::vector<long long>(8, 0)));
    // Each frame is captured the moment the one before was answered: the
    // first at 0, the second after the first's 867.616 ms.
    EXPECT_EQ(Microseconds(frames[0].at("capturedMs")), 0);
    EXPECT_EQ(Microseconds(frames[1].at("capturedMs")), 867616);
    EXPECT_NE(run.log.find(", frames lost 0, "), std::string::npos) << run.log;
}

// Twelve 16 x 8 blocks numbered 1 to 12 (field counter 2n).
std::vector<std::string> Recording(const ScratchDir& dir) {
    std::vector<std::string> args{"--input"};
    for (uint32_t n = 1; n <= 12; ++n) {
        const std::string path = dir.File("block-" + std::to_string(100 + n) + ".fbk");
        testsupport::FbkBuilder block = testsupport::FbkBuilder::Standard(16, 8, n);
        const uint8_t freq[8] = {};
        block.SetTag(static_cast<uint16_t>(2 * n), freq);
        block.WriteFile(path);
        args.push_back(path);
    }
    return args;
}

TEST(Clock, ARecordingIsDeliveredInTurnUnlessPaced) {
    ScratchDir dir;
    std::vector<std::string> args = Recording(dir);
    args.insert(args.end(), {"--frame-log", dir.File("turn.jsonl")});
    HostRun turn = RunHost(args, dir.Path());
    ASSERT_EQ(turn.status, 0) << turn.log;
    const std::vector<testjson::Value> inTurn = FrameLog(dir.File("turn.jsonl"));
    std::vector<long long> all;
    for (long long n = 1; n <= 12; ++n) all.push_back(n);
    EXPECT_EQ(Field(inTurn, "frameNumber"), all);
    EXPECT_EQ(Field(inTurn, "lostBefore"), std::vector<long long>(12, 0));

    // Paced, block k is captured at k/30 s. Block 1's three files (2 796
    // bytes) end at 99.926 ms, so block 2 is lost; blocks 3 and 4 end at
    // 121.300 and 154.490; block 5's nine files (1 350 bytes) at 350.367 ms,
    // so blocks 6 to 10 are lost; 11 and 12 follow, and the recording ends.
    args.back() = dir.File("paced.jsonl");
    args.push_back("--paced");
    HostRun paced = RunHost(args, dir.Path());
    ASSERT_EQ(paced.status, 0) << paced.log;
    const std::vector<testjson::Value> frames = FrameLog(dir.File("paced.jsonl"));
    EXPECT_EQ(Field(frames, "frameNumber"), (std::vector<long long>{1, 3, 4, 5, 11, 12}));
    EXPECT_EQ(Field(frames, "lostBefore"), (std::vector<long long>{0, 1, 0, 0, 5, 0}));
    EXPECT_EQ(Microseconds(frames[4].at("capturedMs")), 366667);
    EXPECT_NE(paced.console.find("FrameNumber b FieldCounter 16 "), std::string::npos);
    EXPECT_NE(paced.log.find("frames delivered 6, handled 6"), std::string::npos) << paced.log;
}

// Paced, the blocks captured while the object was busy are lost even when
// the recording ends before the object is ready again: block 1's three
// files take 3 s at 1 s a file, by when blocks 2 to 12 have all been
// captured and lost.
TEST(Clock, APacedRecordingCountsTheBlocksLostAfterTheLastDelivered) {
    ScratchDir dir;
    std::vector<std::string> args = Recording(dir);
    args.insert(args.end(), {"--paced", "--medium-latency", "1000", "--report",
                             dir.File("run.html"), "--frame-log", dir.File("frames.jsonl")});
    HostRun paced = RunHost(args, dir.Path());
    ASSERT_EQ(paced.status, 0) << paced.log;
    EXPECT_NE(paced.log.find("vedrolux-host: only 1 of the 12 frames asked for was delivered: "
                             "11 blocks were captured while the object was busy and lost\n"),
              std::string::npos)
        << paced.log;
    EXPECT_NE(paced.log.find("frames delivered 1, handled 1, "), std::string::npos) << paced.log;
    EXPECT_NE(paced.log.find(", frames lost 11, "), std::string::npos) << paced.log;
    EXPECT_NE(ReadFile(dir.File("run.html")).find("<p>1 delivered, 11 lost "), std::string::npos);
    // The frame log's closing summary counts them too.
    const std::string log = ReadFile(dir.File("frames.jsonl"));
    const std::string last = log.substr(log.rfind('\n', log.size() - 2) + 1);
    testjson::Value summary;
    ASSERT_TRUE(testjson::Parse(last, &summary)) << last;
    EXPECT_EQ(summary.at("framesLost").get<long long>(), 11) << last;
}

TEST(Clock, RealTimeTakesTheFramesTime) {
    ScratchDir dir;
    const auto start = std::chrono::steady_clock::now();
    HostRun run =
        RunHost({"--real-time", "--frames", "12", "--size", "16x8", "--frame-log",
                 dir.File("frames.jsonl")},
                dir.Path());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(run.status, 0) << run.log;
    const std::vector<testjson::Value> frames = FrameLog(dir.File("frames.jsonl"));
    ASSERT_EQ(frames.size(), 12u);
    // The camera waited for its frame times: the last frame came no earlier
    // than 12/30 s of wall time, and the run took about that (generously).
    const double last = frames.back().at("deliveredMs").get<double>() / 1000;
    EXPECT_GE(last, 0.4);
    EXPECT_GE(seconds, last);
    EXPECT_LT(seconds, last + 5.0);
    for (const testjson::Value& frame : frames) {
        const long long k = frame.at("frameNumber").get<long long>();
        EXPECT_EQ(Microseconds(frame.at("capturedMs")), (k * 1000000 + 29) / 30);
        EXPECT_GE(Microseconds(frame.at("deliveredMs")), Microseconds(frame.at("capturedMs")));
    }
}

struct ScriptCase {
    const char* name;
    const char* script;
    // Whether the object handled each delivered frame.
    std::vector<bool> handled;
    // What the summary says of the regions.
    const char* regions;
};

// The default scene: frames 1, 28, 30 and 31 end at 900.950, 983.242,
// 1028.308 and 1474.506 ms.
const ScriptCase SCRIPTS[] = {
    // The frame that came while stopped is the observer's until it next
    // sends readiness; the object holds it as it must, which is no leak.
    {"frame while stopped", "start,frames:1,stop,frames:1", {true, false},
     "regions alive 1 (held by the observer 1, leaked 0), "},
    // Readiness at 983.242 ms asks for frame 30 (1000 ms); the stop of 950 ms
    // waited behind frame 28 and reaches the object before frame 30.
    {"stop before the frame on its way", "start,at:950,stop,at:2000,destroy",
     {true, true, false}, "regions alive 1 (held by the observer 1, leaked 0), "},
    // The stop of 1100 ms waits behind frame 31 until 1474.506 ms; frame 45,
    // asked for by frame 31's readiness, comes after it.
    {"stop behind a busy frame", "start,at:1100,stop,at:1600,destroy", {true, true, true, true, false},
     "regions alive 1 (held by the observer 1, leaked 0), "},
    // Frame 31 is handled from 1033.334 ms; the destroy of 1030 ms comes
    // after frame 30's readiness, whose next frame then never arrives.
    {"destroy ends delivery", "start,at:1030,destroy", {true, true, true}, "regions alive 0, "},
    // A timed step, then frames:1 (frame 45 of 1500 ms): the session is no
    // longer timed, so the stop right after empties the queue and no frame
    // reaches the stopped object. From the start at 1600 ms every frame is
    // handled, 48 to 78.
    {"stop after frames that followed a timed step",
     "start,at:1100,frames:1,stop,at:1600,start,at:2600,destroy", std::vector<bool>(36, true),
     "regions alive 0, "},
};

class Scripts : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(Scripts, TheQueueOrdersStepsAndFramesByTime) {
    const ScriptCase& c = GetParam();
    ScratchDir dir;
    HostRun run =
        RunHost({"--lifecycle", c.script, "--frame-log", dir.File("frames.jsonl")}, dir.Path());
    EXPECT_EQ(run.status, 0) << run.log;
    const std::vector<testjson::Value> frames = FrameLog(dir.File("frames.jsonl"));
    std::vector<bool> handled;
    for (const testjson::Value& frame : frames) handled.push_back(frame.at("handled").get<bool>());
    EXPECT_EQ(handled, c.handled);
    EXPECT_NE(run.log.find(c.regions), std::string::npos) << run.log;
    EXPECT_EQ(testsupport::CountLines(run.log, "vedrolux-host: "), 1) << run.log;
}

INSTANTIATE_TEST_SUITE_P(Lifecycle, Scripts, ::testing::ValuesIn(SCRIPTS),
                         [](const ::testing::TestParamInfo<ScriptCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += *p == ' ' ? '_' : *p;
                             return name;
                         });

TEST(Clock, AScriptWithStepsAfterDestroyIsRefusedBeforeAnythingRuns) {
    ScratchDir dir;
    HostRun run = RunHost({"--lifecycle", "start,frames:2,destroy,frames:1"}, dir.Path());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.log, "vedrolux-host: --lifecycle: 'frames:1' comes after destroy, which is final\n");
    EXPECT_EQ(run.console, "");
    EXPECT_FALSE(testsupport::FileExists(dir.File("MS")));
}

}  // namespace
