// A recording of the frame recorder through vedrolux-raw: each of its files
// gives the pictures and the lines the live run's own recording gives.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

namespace {

using testsupport::HostRun;
using testsupport::ListFiles;
using testsupport::ReadFile;
using testsupport::RunHost;
using testsupport::ScratchDir;

// The name goes to the shell in single quotes, so it must hold none itself. A failed mkdir is only
// recorded as a test failure; the path is returned all the same.
std::string MakeDirectory(const ScratchDir& dir, const std::string& name) {
    const std::string path = dir.File(name);
    EXPECT_EQ(std::system(("mkdir '" + path + "'").c_str()), 0);
    return path;
}

// Each search starts again from the beginning of the text, so `with` must not contain `what`, and
// `what` must not be empty, or the loop would not end.
void Replace(std::string* text, const std::string& what, const std::string& with) {
    for (size_t at; (at = text->find(what)) != std::string::npos;) text->replace(at, what.size(), with);
}

// vedrolux-raw on `file` into `out`; its output with the two paths taken out.
HostRun Draw(const std::string& file, const std::string& out, const std::string& directory) {
    HostRun run =
        testsupport::Run({testsupport::ToolPath("vedrolux-raw"), file, "--out", out}, directory);
    // The two recordings are drawn from different files into different directories; with the paths
    // replaced by fixed words, their consoles can be compared as whole strings.
    Replace(&run.console, file, "FRAME");
    Replace(&run.console, out, "OUT");
    return run;
}

TEST(RecorderRawTool, EachRecordedFileDrawsAsTheLiveRunsRecordingDoes) {
    ScratchDir dir;
    const std::string table = dir.File("table.cdt");
    const std::string live = MakeDirectory(dir, "live");
    // This run comes first because it also writes the colour table that the recorder's run loads
    // below.
    HostRun liveRun = RunHost(
        {"--instant", "--frames", "3", "--record", dir.File("host"), "--save-color-table", table},
        live);
    ASSERT_EQ(liveRun.status, 0) << liveRun.log;
    const std::string recording = MakeDirectory(dir, "recording");
    HostRun recorded = RunHost(
        {"--objects", "recorder", "--color-table", table, "--instant", "--frames", "3"}, recording);
    ASSERT_EQ(recorded.status, 0) << recorded.log;

    // Both recordings number from 1, so k = 2 pairs F0000002.FBK with frame-000002.fbk.
    for (int k = 1; k <= 3; ++k) {
        char ours[64], hosts[64];
        std::snprintf(ours, sizeof ours, "MS/OPEN-R/MW/DATA/P/F%07d.FBK", k);
        std::snprintf(hosts, sizeof hosts, "frame-%06d.fbk", k);
        const std::string a = dir.File("ours" + std::to_string(k));
        const std::string b = dir.File("hosts" + std::to_string(k));
        HostRun fromOurs = Draw(recording + "/" + ours, a, dir.Path());
        HostRun fromHosts = Draw(dir.File("host") + "/" + hosts, b, dir.Path());
        ASSERT_EQ(fromOurs.status, 0) << fromOurs.log;
        EXPECT_EQ(fromOurs.console, fromHosts.console);
        // Equal consoles alone could both speak of the wrong frame; this ties them to frame k.
        EXPECT_NE(fromOurs.console.find("FrameNumber " + std::to_string(k)), std::string::npos);
        const std::vector<std::string> pictures = ListFiles(a);
        // Two empty lists would compare equal and leave the loop below nothing to check.
        EXPECT_FALSE(pictures.empty());
        ASSERT_EQ(pictures, ListFiles(b));
        for (const std::string& picture : pictures)
            EXPECT_EQ(ReadFile(a + "/" + picture), ReadFile(b + "/" + picture)) << k << picture;
    }
}

}  // namespace
