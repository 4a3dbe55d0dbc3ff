// The runner's frame log end to end: crafted frames with known tag rows,
// one stopped delivery, a truncated block and a file the object cannot
// open; every line must be valid JSON with the values the frames carry, and
// the last the summary's.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "tests/e2e/Json.h"
#include "tests/e2e/SummaryLine.h"
#include "tests/support/FbkBuilder.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

namespace {

using testsupport::FbkBuilder;
using testsupport::HostRun;
using testsupport::Lines;
using testsupport::ReadFile;
using testsupport::RunHost;
using testsupport::ScratchDir;

// A 16 x 8 frame (LAYER_H 16 x 8, LAYER_M and LAYER_C 8 x 4, LAYER_L 4 x 2)
// whose tag row holds the field counter and, at bytes 4 to 11, the
// frequencies of channels 4 to 7 then 0 to 3: channel c gets base + 10 c.
FbkBuilder Frame(uint32_t number, uint16_t fieldCounter, int base) {
    FbkBuilder frame = FbkBuilder::Standard(16, 8, number);
    for (int layer = 0; layer < 4; ++layer)
        frame.Fill(layer, [&](int sub, int x, int y) {
            return (base * 13 + layer * 50 + sub * 17 + x * 3 + y * 7) & 0xFF;
        });
    const uint8_t tag[8] = {static_cast<uint8_t>(base + 40), static_cast<uint8_t>(base + 50),
                            static_cast<uint8_t>(base + 60), static_cast<uint8_t>(base + 70),
                            static_cast<uint8_t>(base + 0),  static_cast<uint8_t>(base + 10),
                            static_cast<uint8_t>(base + 20), static_cast<uint8_t>(base + 30)};
    frame.SetTag(fieldCounter, tag);
    return frame;
}

struct ExpectedFile {
    const char* name;
    long long bytes;  // -1: null
    bool ok;
};

// A frame's line as the test expects it, its fields set by name: handled at
// a step with a tag, unless said otherwise.
struct ExpectedFrame {
    bool handled = true;
    long long step = -1;  // -1: null
    bool tag = true;
    long long frameNumber = 0;
    long long fieldCounter = 0;
    // The base of the frame's colour frequencies (Frame()).
    int base = 0;
    long long fieldStep = -1;  // -1: null
    long long dropped = 0;
    bool wentBack = false;
    std::vector<ExpectedFile> files;

    static ExpectedFrame AtStep(long long step) {
        ExpectedFrame frame;
        frame.step = step;
        return frame;
    }
    static ExpectedFrame WhileStopped() {
        ExpectedFrame frame;
        frame.handled = false;
        return frame;
    }
    ExpectedFrame& Tag(long long number, long long counter, int frequencyBase) {
        frameNumber = number;
        fieldCounter = counter;
        base = frequencyBase;
        return *this;
    }
    ExpectedFrame& NoTag() {
        tag = false;
        return *this;
    }
    ExpectedFrame& Step(long long fields, long long droppedFrames) {
        fieldStep = fields;
        dropped = droppedFrames;
        return *this;
    }
    ExpectedFrame& CounterWentBack() {
        wentBack = true;
        return *this;
    }
    ExpectedFrame& Files(std::vector<ExpectedFile> left) {
        files = std::move(left);
        return *this;
    }
};

TEST(FrameLog, OneValidLinePerDeliveredFrameWithTagsStepsDropsAndFiles) {
    ScratchDir dir;
    // Field counters: a wrap from 0xfffe to 0 is no drop; 0 to 4 skips one
    // frame; 4 again is the counter repeating; 4 to 10 (while stopped)
    // skips two.
    std::vector<FbkBuilder> frames = {Frame(0x101, 0xfffc, 1), Frame(0x102, 0xfffe, 2),
                                      Frame(0x103, 0x0000, 3), Frame(0x104, 0x0004, 4),
                                      Frame(0x105, 0x0004, 5), Frame(0x106, 0x000a, 6),
                                      Frame(0x107, 0x000c, 7)};
    // The last block ends before LAYER_H's records: no tag to read.
    frames[6].Bytes().resize(100);
    std::vector<std::string> args{"--input"};
    for (size_t i = 0; i < frames.size(); ++i) {
        const std::string path = dir.File("in" + std::to_string(i) + ".fbk");
        frames[i].WriteFile(path);
        args.push_back(path);
    }
    args.insert(args.end(), {"--lifecycle", "start,frames:5,stop,frames:1,start,frames:1,stop",
                             "--frame-log", dir.File("frames.jsonl")});
    // LAYER_M.BMP cannot be opened: a directory stands in its place.
    ASSERT_EQ(system(("mkdir -p '" + dir.Path() + "/MS/OPEN-R/MW/DATA/P/LAYER_M.BMP'").c_str()), 0);
    HostRun run = RunHost(args, dir.Path());
    // The file not written fails the capture.
    ASSERT_EQ(run.status, 4) << run.log;

    // The fourth frame leaves the eight channel images and LAYER_M2.BMP.
    std::vector<ExpectedFile> channels;
    for (const char* name :
         {"LAYER_C0.BMP", "LAYER_C1.BMP", "LAYER_C2.BMP", "LAYER_C3.BMP", "LAYER_C4.BMP",
          "LAYER_C5.BMP", "LAYER_C6.BMP", "LAYER_C7.BMP", "LAYER_M2.BMP"})
        channels.push_back({name, 150, true});
    const std::vector<ExpectedFrame> expected = {
        ExpectedFrame::AtStep(0)
            .Tag(0x101, 0xfffc, 1)
            .Files({{"LAYER_H.BMP", 438, true},
                    {"LAYER_H.RAW", 768, true},
                    {"LAYER_HR.BMP", 1590, true}}),
        ExpectedFrame::AtStep(1)
            .Tag(0x102, 0xfffe, 2)
            .Step(2, 0)
            .Files({{"LAYER_M.BMP", -1, false}}),
        ExpectedFrame::AtStep(2)
            .Tag(0x103, 0x0000, 3)
            .Step(2, 0)
            .Files({{"LAYER_L.BMP", 78, true}}),
        ExpectedFrame::AtStep(3).Tag(0x104, 0x0004, 4).Step(4, 1).Files(channels),
        ExpectedFrame::AtStep(4).Tag(0x105, 0x0004, 5).Step(0, 0).CounterWentBack(),
        ExpectedFrame::WhileStopped().Tag(0x106, 0x000a, 6).Step(6, 2),
        ExpectedFrame::AtStep(5).NoTag(),
    };
    std::vector<std::string> lines = Lines(ReadFile(dir.File("frames.jsonl")));
    ASSERT_EQ(lines.size(), expected.size() + 2);
    // The summary last: the figures of the summary line, the status, no signal.
    testsupport::ExpectSummaryLogLine(lines.back(), testsupport::SummaryLineOf(run.log), 4, "");
    lines.pop_back();
    // The header object first: what ran.
    {
        SCOPED_TRACE("frame log header: " + lines[0]);
        testjson::Value header;
        ASSERT_TRUE(testjson::Parse(lines[0], &header));
        EXPECT_EQ(header.at("vedrolux").get<std::string>(), "frame log");
        EXPECT_FALSE(header.contains("delivery"));
        ASSERT_EQ(header.at("command").size(), args.size() + 1);
        EXPECT_EQ(header.at("command").at(0).get<std::string>(), VEDROLUX_HOST_PATH);
        for (size_t i = 0; i < args.size(); ++i)
            EXPECT_EQ(header.at("command").at(i + 1).get<std::string>(), args[i]);
        ASSERT_EQ(header.at("inputs").size(), frames.size());
        for (size_t i = 0; i < frames.size(); ++i)
            EXPECT_EQ(header.at("inputs").at(i).get<std::string>(), args[i + 1]);
        // Frame blocks bring their own size.
        EXPECT_TRUE(header.at("cameraSize").is_null());
        EXPECT_FALSE(header.at("build").get<std::string>().empty());
        // ISO 8601 in UTC: digits where the form has d.
        const std::string date = header.at("date").get<std::string>();
        const std::string form = "dddd-dd-ddTdd:dd:ddZ";
        ASSERT_EQ(date.size(), form.size()) << date;
        for (size_t i = 0; i < form.size(); ++i) {
            if (form[i] == 'd') {
                EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(date[i]))) << date;
            } else {
                EXPECT_EQ(date[i], form[i]) << date;
            }
        }
    }
    lines.erase(lines.begin());
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("frame log line " + std::to_string(i + 1) + ": " + lines[i]);
        testjson::Value line;
        ASSERT_TRUE(testjson::Parse(lines[i], &line));
        ASSERT_TRUE(line.is_object());
        const ExpectedFrame& want = expected[i];
        EXPECT_EQ(line.at("delivery").get<long long>(), static_cast<long long>(i + 1));
        EXPECT_EQ(line.at("handled").get<bool>(), want.handled);
        if (want.step < 0) {
            EXPECT_TRUE(line.at("step").is_null());
        } else {
            EXPECT_EQ(line.at("step").get<long long>(), want.step);
        }
        EXPECT_EQ(line.at("tag").get<bool>(), want.tag);
        if (want.tag) {
            EXPECT_EQ(line.at("frameNumber").get<long long>(), want.frameNumber);
            EXPECT_EQ(line.at("fieldCounter").get<long long>(), want.fieldCounter);
            ASSERT_EQ(line.at("colorFreq").size(), 8u);
            for (int c = 0; c < 8; ++c)
                EXPECT_EQ(line.at("colorFreq").at(c).get<long long>(), want.base + 10 * c)
                    << "channel " << c;
            EXPECT_EQ(line.at("width").get<long long>(), 16);
            EXPECT_EQ(line.at("height").get<long long>(), 8);
        } else {
            for (const char* field : {"frameNumber", "fieldCounter", "colorFreq", "width"}) {
                EXPECT_TRUE(line.contains(field)) << field;
                EXPECT_TRUE(line.at(field).is_null()) << field;
            }
        }
        if (want.fieldStep < 0) {
            EXPECT_TRUE(line.at("fieldStep").is_null());
        } else {
            EXPECT_EQ(line.at("fieldStep").get<long long>(), want.fieldStep);
        }
        EXPECT_EQ(line.at("dropped").get<long long>(), want.dropped);
        EXPECT_EQ(line.at("counterWentBack").get<bool>(), want.wentBack);
        const testjson::Value& files = line.at("files");
        ASSERT_TRUE(files.is_array());
        ASSERT_EQ(files.size(), want.files.size());
        for (size_t f = 0; f < want.files.size(); ++f) {
            EXPECT_EQ(files.at(f).at("name").get<std::string>(), want.files[f].name);
            EXPECT_EQ(files.at(f).at("ok").get<bool>(), want.files[f].ok) << want.files[f].name;
            if (want.files[f].bytes < 0) {
                EXPECT_TRUE(files.at(f).at("bytes").is_null()) << want.files[f].name;
            } else {
                EXPECT_EQ(files.at(f).at("bytes").get<long long>(), want.files[f].bytes)
                    << want.files[f].name;
            }
        }
    }

    // The console and the medium are the object's own, log or no log.
    ScratchDir plain;
    ASSERT_EQ(system(("mkdir -p '" + plain.Path() + "/MS/OPEN-R/MW/DATA/P/LAYER_M.BMP'").c_str()),
              0);
    std::vector<std::string> plainArgs(args.begin(), args.end() - 2);
    HostRun without = RunHost(plainArgs, plain.Path());
    ASSERT_EQ(without.status, 4) << without.log;
    EXPECT_EQ(run.console, without.console);
    EXPECT_EQ(run.log, without.log);
    const std::string data = "/MS/OPEN-R/MW/DATA/P";
    EXPECT_EQ(testsupport::ListFiles(dir.Path() + data),
              testsupport::ListFiles(plain.Path() + data));
}

// The last line gives the summary's figures and the exit status of runs
// that end each way.
TEST(FrameLog, EndsWithTheSummaryAndTheStatus) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        bool unwritable;  // LAYER_M.BMP cannot be opened
        int status;
    } cases[] = {
        {"the main job", {}, false, 0},
        {"no frames", {"--frames", "0"}, false, 0},
        {"a region held by the observer",
         {"--lifecycle", "start,frames:1,stop,frames:1"},
         false,
         0},
        {"a file not written", {"--instant"}, true, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const std::string blocked = "mkdir -p '" + dir.Path() + "/MS/OPEN-R/MW/DATA/P/LAYER_M.BMP'";
        if (c.unwritable) {
            ASSERT_EQ(system(blocked.c_str()), 0);
        }
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--frame-log", "log.jsonl"});
        HostRun run = RunHost(args, dir.Path());
        EXPECT_EQ(run.status, c.status) << run.log;
        const std::vector<std::string> lines = Lines(ReadFile(dir.File("log.jsonl")));
        ASSERT_GE(lines.size(), 2u);
        testsupport::ExpectSummaryLogLine(lines.back(), testsupport::SummaryLineOf(run.log),
                                          c.status, "");
    }
}

TEST(FrameLog, AFileThatCannotBeMadeStopsTheRunBeforeTheMedium) {
    ScratchDir dir;
    HostRun run = RunHost({"--frame-log", dir.File("no/such/dir/frames.jsonl")}, dir.Path());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.log.find("no/such/dir/frames.jsonl"), std::string::npos) << run.log;
    EXPECT_EQ(testsupport::CountLines(run.log, ""), 1) << run.log;
    EXPECT_FALSE(testsupport::FileExists(dir.File("MS")));
}

}  // namespace
