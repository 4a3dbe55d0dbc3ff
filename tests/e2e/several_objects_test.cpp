// Several objects on one camera, as a developer runs theirs beside ours
// (tests/e2e/objects): every observer ready at a frame's capture gets it,
// each object's figures are its own in the summary, the frame log and its
// summary object, and a developer's mistakes are named in the object's
// terms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/Json.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"
#include "tests/support/ScratchDir.h"

namespace {

using testsupport::HostRun;
using testsupport::ReadFile;
using testsupport::ScratchDir;

const std::string CAMERA = "FbkImageSensor.Image.OFbkImageVectorData.S";

// The test objects, connected by `table`, run with `args` in `dir`.
HostRun RunObjects(const ScratchDir& dir, const std::string& objects, const std::string& table,
                   std::vector<std::string> args) {
    testsupport::WriteFile(dir.File("table.txt"), table);
    std::vector<std::string> all{"--objects",           objects,         "--object-path",
                                 VEDROLUX_TEST_OBJECTS, "--connections", dir.File("table.txt")};
    all.insert(all.end(), args.begin(), args.end());
    return testsupport::RunHost(all, dir.Path());
}

std::string CameraTo(const std::string& object) {
    return CAMERA + " " + object + ".Image.OFbkImageVectorData.O\n";
}

// "NAME frame K" for each of `frames`, each frame for every name in turn.
std::string FramesPrinted(const std::vector<std::string>& names, int first, int last) {
    std::string text;
    for (int k = first; k <= last; ++k)
        for (const std::string& name : names) text += name + " frame " + std::to_string(k) + "\n";
    return text;
}

std::vector<testjson::Value> JsonLines(const std::string& path) {
    std::vector<testjson::Value> values;
    for (const std::string& line : testsupport::Lines(ReadFile(path))) {
        testjson::Value value;
        EXPECT_TRUE(testjson::Parse(line, &value)) << line;
        values.push_back(value);
    }
    return values;
}

// Two objects that take 1 ms a frame are both ready long before the next
// frame's capture: both get frames 1 to 8, on the clock and instantly.
TEST(SeveralObjects, TwoQuickObserversBothGetEveryFrame) {
    for (const bool instant : {false, true}) {
        ScratchDir dir;
        std::vector<std::string> args;
        if (instant) args.push_back("--instant");
        HostRun run =
            RunObjects(dir, "taker1,taker2", CameraTo("taker1") + CameraTo("taker2"), args);
        ASSERT_EQ(run.status, 0) << run.log;
        EXPECT_EQ(run.console, FramesPrinted({"taker1", "taker2"}, 1, 8)) << instant;
        for (const char* name : {"taker1", "taker2"})
            EXPECT_NE(run.log.find(std::string("vedrolux-host: ") + name +
                                   ": handled 8, acknowledged 8, missed while busy 0, files "
                                   "failed 0, blocks refused 0\n"),
                      std::string::npos)
                << run.log;
        EXPECT_NE(run.log.find("vedrolux-host: frames captured 8, frames delivered 8, files on "
                               "the medium 0, regions alive 0, frames lost 0, clock "),
                  std::string::npos)
            << run.log;
    }
}

// The ticker publishes one notification on its own subject for every
// frame; taker2 observes only that subject. Each object's figures are its
// own: taker2 handled what the ticker sent, and no camera frame.
TEST(SeveralObjects, AnObjectsNotificationsCountForTheObjectObservingThem) {
    ScratchDir dir;
    HostRun run = RunObjects(dir, "ticker,taker2",
                             CameraTo("ticker") + "ticker.Tick.Data.S taker2.Tick.Data.O\n",
                             {"--frame-log", dir.File("frames.jsonl"), "--report",
                              dir.File("report.html")});
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_NE(ReadFile(dir.File("report.html"))
                  .find("<p class=\"summary\">vedrolux-host: taker2: handled 8 (8 from "
                        "ticker.Tick.Data.S), acknowledged 8, "),
              std::string::npos)
        << "the report says what the summary says";
    std::string console;
    for (int k = 1; k <= 8; ++k)
        console +=
            "ticker frame " + std::to_string(k) + "\ntaker2 tick " + std::to_string(k) + "\n";
    EXPECT_EQ(run.console, console);
    EXPECT_NE(run.log.find("vedrolux-host: ticker: handled 8, acknowledged 8, missed while busy "
                           "0, files failed 0, blocks refused 0\n"
                           "vedrolux-host: taker2: handled 8 (8 from ticker.Tick.Data.S), "
                           "acknowledged 8, missed while busy 0, files failed 0, blocks refused "
                           "0\n"
                           "vedrolux-host: frames captured 8, frames delivered 8, "),
              std::string::npos)
        << run.log;

    const std::vector<testjson::Value> lines = JsonLines(dir.File("frames.jsonl"));
    ASSERT_EQ(lines.size(), 10u);
    for (size_t i = 1; i <= 8; ++i) {
        const testjson::Value& objects = lines[i].at("objects");
        ASSERT_EQ(objects.size(), 1u) << "frame " << i << ": the camera's frames went to ticker";
        EXPECT_EQ(objects[0].at("name").get<std::string>(), "ticker");
        EXPECT_EQ(objects[0].at("step").get<long long>(), static_cast<long long>(i - 1));
    }
    const testjson::Value& summary = lines.back();
    EXPECT_FALSE(summary.contains("handled")) << "no figure adds the objects together";
    EXPECT_EQ(summary.at("framesCaptured").get<long long>(), 8);
    const testjson::Value& objects = summary.at("objects");
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0].at("name").get<std::string>(), "ticker");
    EXPECT_EQ(objects[0].at("handledFrom").at(CAMERA).get<long long>(), 8);
    EXPECT_EQ(objects[1].at("name").get<std::string>(), "taker2");
    EXPECT_EQ(objects[1].at("handled").get<long long>(), 8);
    EXPECT_FALSE(objects[1].at("handledFrom").contains(CAMERA));
    EXPECT_EQ(objects[1].at("handledFrom").at("ticker.Tick.Data.S").get<long long>(), 8);
    EXPECT_EQ(objects[1].at("acknowledged").get<long long>(), 8);
    EXPECT_TRUE(objects[1].at("unanswered").empty());
}

// An observer that never answers is named with its subject and the last
// notification it took; with --instant it holds the other up only until
// nothing else is queued, so the other gets frames 1 to 8 all the same.
TEST(SeveralObjects, AnObserverThatNeverAnswersIsNamedAndHoldsNobodyUp) {
    const std::string line = "vedrolux-host: silent: did not answer " + CAMERA + " after frame 1\n";
    for (const bool instant : {false, true}) {
        ScratchDir dir;
        std::vector<std::string> args{"--frame-log", dir.File("frames.jsonl")};
        if (instant) args.push_back("--instant");
        HostRun run =
            RunObjects(dir, "taker1,silent", CameraTo("taker1") + CameraTo("silent"), args);
        EXPECT_EQ(run.status, 0) << run.log;
        std::string console = FramesPrinted({"taker1", "silent"}, 1, 1);
        console += FramesPrinted({"taker1"}, 2, 8);
        EXPECT_EQ(run.console, console) << instant;
        EXPECT_NE(run.log.find(line + "vedrolux-host: taker1: handled 8, acknowledged 8, "),
                  std::string::npos)
            << run.log;
        EXPECT_NE(run.log.find("vedrolux-host: silent: handled 1, acknowledged 0, "),
                  std::string::npos)
            << run.log;
        const testjson::Value summary = JsonLines(dir.File("frames.jsonl")).back();
        const testjson::Value& unanswered = summary.at("objects").at(1).at("unanswered");
        ASSERT_EQ(unanswered.size(), 1u);
        EXPECT_EQ(unanswered.at(0).at("subject").get<std::string>(), CAMERA);
        EXPECT_EQ(unanswered.at(0).at("after").get<std::string>(), "frame 1");
    }
    // Alone, it is the cause of the frames not delivered, not a loss.
    ScratchDir dir;
    HostRun alone = RunObjects(dir, "silent", CameraTo("silent"), {});
    EXPECT_EQ(alone.log,
              "vedrolux-host: only 1 of the 8 frames asked for was delivered: an observer did "
              "not answer\n" +
                  line +
                  "vedrolux-host: silent: handled 1, acknowledged 0, files failed 0, blocks "
                  "refused 0\n"
                  "vedrolux-host: frames delivered 1, handled 1, acknowledged 0, files on the "
                  "medium 0, files failed 0, regions alive 1 (held by the observer 1, leaked 0), "
                  "blocks refused 0, frames lost 0, clock 0.033 s\n");
    // Another object's notification, too.
    ScratchDir other;
    HostRun ticks = RunObjects(other, "ticker,silent",
                               CameraTo("ticker") + "ticker.Tick.Data.S silent.Tick.Data.O\n", {});
    EXPECT_NE(ticks.log.find("vedrolux-host: silent: did not answer ticker.Tick.Data.S after "
                             "notification 1\n"),
              std::string::npos)
        << ticks.log;
}

// A service on a selector the table lacks is named when it is registered;
// a message to it is then the one fault line, said once. The gap at 11 in
// the same table is no mistake.
TEST(SeveralObjects, ASelectorTheTableLacksIsNamedWhenItIsRegistered) {
    const std::string registered =
        "host: lacking registered \"lacking.Lacking.Data.O\" on selector 12, which its entry "
        "table lacks\n";
    const std::string fault = "host: message to selector 12 of lacking, which has no such entry\n";
    ScratchDir dir;
    HostRun unused = RunObjects(dir, "lacking", CameraTo("lacking"), {"--frames", "2"});
    EXPECT_EQ(unused.status, 0) << unused.log;
    EXPECT_EQ(unused.log.find(registered), 0u) << unused.log;
    EXPECT_EQ(unused.log.find("host: message"), std::string::npos) << unused.log;
    ScratchDir used;
    HostRun run =
        RunObjects(used, "lacking", CameraTo("lacking") + CAMERA + " lacking.Lacking.Data.O\n",
                   {"--frames", "2"});
    EXPECT_EQ(run.status, 3) << run.log;
    EXPECT_EQ(run.log.find(registered + fault), 0u) << run.log;
    EXPECT_EQ(run.log.find(fault, registered.size() + 1), std::string::npos) << "said once";
    // Objects whose tables have every selector they register say nothing.
    ScratchDir quiet;
    HostRun clean = RunObjects(quiet, "taker1", CameraTo("taker1"), {"--frames", "1"});
    EXPECT_EQ(("\n" + clean.log).find("\nhost: "), std::string::npos) << clean.log;
}

}  // namespace
