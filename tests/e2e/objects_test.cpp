// The runner's objects and connection table: --objects names what is
// loaded, --connections how it is connected; a table it cannot take is
// refused with one line before anything runs, the medium left as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"
#include "tests/support/ScratchDir.h"

namespace {

using testsupport::HostRun;
using testsupport::RunHost;

const char* const CAMERA_TO_VEDROLUX =
    "FbkImageSensor.Image.OFbkImageVectorData.S Vedrolux.Image.OFbkImageVectorData.O\n";

TEST(RunObjects, TheRunnersOwnTableGivenAsAFileRunsAsTheDefault) {
    testsupport::ScratchDir dir;
    // The comment line at the top must be passed over, or the log of the second run would differ
    // from that of the first.
    testsupport::WriteFile(dir.File("table.txt"), std::string("# camera to vedrolux\n") +
                                                      CAMERA_TO_VEDROLUX);
    HostRun plain = RunHost({"--instant", "--frames", "5", "--medium", "A"}, dir.Path());
    // This run has a medium of its own, B, so that neither run finds the other's files and the two
    // listings can be compared at the end.
    HostRun given = RunHost({"--instant", "--frames", "5", "--medium", "B", "--connections",
                             dir.File("table.txt")},
                            dir.Path());
    EXPECT_EQ(plain.status, 0) << plain.log;
    EXPECT_EQ(given.status, 0) << given.log;
    EXPECT_EQ(given.console, plain.console);
    EXPECT_EQ(given.log, plain.log);
    EXPECT_EQ(testsupport::ListFiles(dir.File("B/OPEN-R/MW/DATA/P")),
              testsupport::ListFiles(dir.File("A/OPEN-R/MW/DATA/P")));
}

TEST(RunObjects, WithObjectsTheSummaryGivesEachObjectsFigures) {
    testsupport::ScratchDir dir;
    HostRun run = RunHost({"--objects", "vedrolux", "--instant", "--frames", "6"}, dir.Path());
    EXPECT_EQ(run.status, 0) << run.log;
    // The two lines are sought as one string, so the object's own line must stand directly before
    // the totals of the run. With one object the figures agree: 6 delivered, 6 handled, 6
    // acknowledged.
    EXPECT_NE(run.log.find("vedrolux-host: vedrolux: handled 6, acknowledged 6, files failed 0, "
                           "blocks refused 0\nvedrolux-host: frames delivered 6, handled 6, "),
              std::string::npos)
        << run.log;
}

// One refused table. The name becomes the end of the test's name, so googletest needs it unique
// and made of letters and digits. The line is the expected message without its "vedrolux-host: "
// prefix and its newline, and it must contain the word TABLE, since the test replaces that word
// and std::string::replace throws when the position is npos.
struct RefusedTable {
    const char* name;
    const char* table;
    const char* line;
};

class RunObjectsRefused : public ::testing::TestWithParam<RefusedTable> {};

TEST_P(RunObjectsRefused, BeforeAnythingRunsWithOneLineAndTheMediumAsItWas) {
    const RefusedTable& c = GetParam();
    testsupport::ScratchDir dir;
    const std::string table = dir.File("table.txt");
    testsupport::WriteFile(table, c.table);
    HostRun run = RunHost({"--connections", table, "--medium", "M"}, dir.Path());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.console, "");
    // The path is known only once the scratch directory exists, so it takes the place of the 5
    // characters of TABLE here: "TABLE:3: ..." becomes the path of table.txt followed by ":3:
    // ...". Comparing the whole log also proves that nothing else was said.
    EXPECT_EQ(run.log, "vedrolux-host: " + std::string(c.line).replace(
                                               std::string(c.line).find("TABLE"), 5, table) +
                           "\n");
    // M did not exist before the run, so left as it was means that it still does not exist.
    EXPECT_FALSE(testsupport::FileExists(dir.File("M")));
}

INSTANTIATE_TEST_SUITE_P(
    Tables, RunObjectsRefused,
    ::testing::Values(
        RefusedTable{"Malformed",
                     "FbkImageSensor.Image.OFbkImageVectorData.S\n",
                     "--connections TABLE:1: a connection is a subject's service and an "
                     "observer's, not 1 name"},
        RefusedTable{"TheSameConnectionTwice",
                     "\xEF\xBB\xBF" "FbkImageSensor.Image.OFbkImageVectorData.S "
                     "Vedrolux.Image.OFbkImageVectorData.O\n"
                     "# again, after a byte-order mark at the start\n"
                     "FbkImageSensor.Image.OFbkImageVectorData.S "
                     "Vedrolux.Image.OFbkImageVectorData.O\n",
                     "--connections TABLE:3: the same connection as line 1"},
        RefusedTable{"UnknownService",
                     "FbkImageSensor.Image.OFbkImageVectorData.S "
                     "Vedrolux.Image.OFbkImageVectorData.O\n\n"
                     "FbkImageSensor.Image.OFbkImageVectorData.S Nobody.Image.Frames.O\n",
                     "--connections TABLE:3: no object or device has registered "
                     "\"Nobody.Image.Frames.O\""}),
    [](const ::testing::TestParamInfo<RefusedTable>& info) { return std::string(info.param.name); });

// The runner's own table is made from the services the objects registered:
// every observer of the camera's image data, in load order, as the frame
// log's header and the report say.
TEST(RunObjects, TheDefaultTableConnectsEveryObserverOfTheCamerasImageData) {
    testsupport::ScratchDir dir;
    // The recorder is named first, so its connection must come first below; swapping the two names
    // here would swap the expected order.
    HostRun run = RunHost({"--objects", "recorder,vedrolux", "--instant", "--frames", "2",
                           "--frame-log", "f.jsonl", "--report", "r.html"},
                          dir.Path());
    EXPECT_EQ(run.status, 0) << run.log;
    const std::string header = testsupport::Lines(testsupport::ReadFile(dir.File("f.jsonl")))[0];
    // The closing "]}" is part of the match: it shows that these two connections are the whole
    // list, with no third after them.
    EXPECT_NE(header.find(",\"connections\":["
                          "{\"subject\":\"FbkImageSensor.Image.OFbkImageVectorData.S\","
                          "\"observer\":\"Recorder.Image.OFbkImageVectorData.O\"},"
                          "{\"subject\":\"FbkImageSensor.Image.OFbkImageVectorData.S\","
                          "\"observer\":\"Vedrolux.Image.OFbkImageVectorData.O\"}]}"),
              std::string::npos)
        << header;
    // The report's cell holds the connections as a table file would, a subject and an observer to
    // a line.
    EXPECT_NE(testsupport::ReadFile(dir.File("r.html"))
                  .find("<tr><th>connections</th><td>FbkImageSensor.Image.OFbkImageVectorData.S "
                        "Recorder.Image.OFbkImageVectorData.O\n"
                        "FbkImageSensor.Image.OFbkImageVectorData.S "
                        "Vedrolux.Image.OFbkImageVectorData.O</td></tr>"),
              std::string::npos);
}

// An object the table connects to nothing runs, and the run says so first.
TEST(RunObjects, AnObjectNoneOfWhoseServicesIsConnectedIsOneLineBeforeTheRun) {
    testsupport::ScratchDir dir;
    testsupport::WriteFile(dir.File("table.txt"),
                           "FbkImageSensor.Image.OFbkImageVectorData.S "
                           "Recorder.Image.OFbkImageVectorData.O\n");
    // The object left unconnected is loaded first and the connected one second, so the notice
    // cannot depend on being last in the list.
    HostRun run = RunHost({"--objects", "vedrolux,recorder", "--connections", dir.File("table.txt"),
                           "--instant", "--frames", "2", "--frame-log", "f.jsonl"},
                          dir.Path());
    EXPECT_EQ(run.status, 0) << run.log;
    // Calling rfind with position 0 matches only at the start of the log, which is how the test
    // proves that this line comes before all others. It names both services of the object, its
    // subject's as well as its observer's.
    EXPECT_EQ(run.log.rfind("vedrolux-host: object vedrolux: none of its services "
                            "\"Vedrolux.DummySubject.DoNotConnect.S\", "
                            "\"Vedrolux.Image.OFbkImageVectorData.O\" is in the connection table, "
                            "so nothing is connected to it\n",
                            0),
              0u)
        << run.log;
    // Exactly one such line: the recorder has a connection and must not be named. It also still
    // handles both frames.
    EXPECT_EQ(testsupport::CountLines(run.log, "none of its services"), 1) << run.log;
    EXPECT_EQ(testsupport::CountLines(run.log, "vedrolux-host: recorder: handled 2,"), 1) << run.log;
    EXPECT_NE(testsupport::ReadFile(dir.File("f.jsonl"))
                  .find(",\"connections\":[{\"subject\":\"FbkImageSensor.Image.OFbkImageVectorData.S\","
                        "\"observer\":\"Recorder.Image.OFbkImageVectorData.O\"}]}\n"),
              std::string::npos);
}

TEST(RunObjects, AnObjectWithoutAnImageIsABadOption) {
    testsupport::ScratchDir dir;
    // The first object can be loaded and the second cannot; one missing image is enough to refuse
    // the whole run.
    HostRun run = RunHost({"--objects", "vedrolux,nosuch", "--medium", "M"}, dir.Path());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.console, "");
    // The message goes on with the directory searched, which depends on the build, so only the
    // text before it is compared.
    EXPECT_EQ(testsupport::CountLines(run.log, "vedrolux-host: --objects: no object image nosuch.so in "), 1)
        << run.log;
    EXPECT_FALSE(testsupport::FileExists(dir.File("M")));
}

}  // namespace
