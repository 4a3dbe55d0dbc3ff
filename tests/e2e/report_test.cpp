// The report page end to end: what it holds as text, and how it looks to a
// person in a real headless Chromium (skipped with a note when Chromium is
// not installed; CI installs it and requires it).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

namespace {

using testsupport::HostRun;
using testsupport::ReadFile;
using testsupport::RunHost;
using testsupport::ScratchDir;

// A leftover on the medium whose name needs escaping everywhere.
const char* const ODD_NAME = "odd <b>&\"'.BMP";
const char* const ODD_NAME_ESCAPED = "odd &lt;b&gt;&amp;&quot;&#39;.BMP";

size_t Count(const std::string& text, const std::string& needle) {
    size_t count = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++count;
    return count;
}

std::string BuildDirectory() {
    const std::string host = VEDROLUX_HOST_PATH;
    return host.substr(0, host.find_last_of('/'));
}

// A run of twelve frames of the scene with a report; the page's text.
std::string MakeReport(const ScratchDir& dir) {
    const std::string data = dir.Path() + "/MS/OPEN-R/MW/DATA/P";
    EXPECT_EQ(system(("mkdir -p '" + data + "'").c_str()), 0);
    FILE* odd = std::fopen((data + "/" + ODD_NAME).c_str(), "w");
    EXPECT_NE(odd, nullptr);
    if (odd != nullptr) {
        std::fputs("not a picture", odd);
        std::fclose(odd);
    }
    HostRun run = RunHost({"--frames", "12", "--report", dir.File("report.html")}, dir.Path());
    EXPECT_EQ(run.status, 0) << run.log;
    return ReadFile(dir.File("report.html"));
}

TEST(Report, TheRunsFilesFramesConsoleAndLogOnOneSelfContainedPage) {
    ScratchDir dir;
    const std::string page = MakeReport(dir);
    ASSERT_FALSE(page.empty());
    // Nothing to fetch and nothing to run: every image is inline.
    EXPECT_EQ(Count(page, "<script"), 0u);
    EXPECT_EQ(Count(page, "href="), 0u);
    EXPECT_EQ(Count(page, "url("), 0u);
    // Thirteen BMP files, and the raw dump as its colour image and six bands.
    EXPECT_EQ(Count(page, "<img "), 20u);
    EXPECT_EQ(Count(page, "<img src=\"data:image/"), 20u);
    EXPECT_EQ(Count(page, "<svg class=\"chart\""), 1u);
    // Frames were lost before frames 2, 3 and 5: a channel's frames 1 and 2
    // are single points, 3 and 4 a line, 5 to 12 another; no line bridges
    // the frames nobody saw.
    EXPECT_EQ(Count(page, "<polyline "), 16u);
    // The frequency axis says its unit.
    EXPECT_NE(page.find(">frequency (255 = all LAYER_C samples)</text>"), std::string::npos);
    // Each file with its size, the frame and step that wrote it (the frame
    // number in hexadecimal as the console prints it, and in decimal), and
    // how much it is enlarged.
    EXPECT_NE(page.find("<b>LAYER_HR.BMP</b><br>320 x 240 pixels, 230454 bytes<br>written by "
                        "frame 1 (FrameNumber 1 in hex, 1), step 0<br>shown 2x</figcaption>"),
              std::string::npos);
    EXPECT_NE(page.find("<b>LAYER_C7.BMP</b><br>80 x 60 pixels, 14454 bytes<br>written by frame "
                        "4 (FrameNumber 1f in hex, 31), step 3<br>shown 2x</figcaption>"),
              std::string::npos);
    EXPECT_NE(page.find("<b>LAYER_L.BMP</b><br>40 x 30 pixels, 3654 bytes<br>written by frame 3 "
                        "(FrameNumber 1e in hex, 30), step 2<br>shown 8x</figcaption>"),
              std::string::npos);
    // Shown at a whole multiple of at least two, pixels kept sharp.
    EXPECT_NE(page.find("\" width=\"640\" height=\"480\" alt=\"LAYER_HR.BMP\">"), std::string::npos);
    EXPECT_NE(page.find("\" width=\"320\" height=\"240\" alt=\"LAYER_L.BMP\">"), std::string::npos);
    EXPECT_NE(page.find("image-rendering: pixelated;"), std::string::npos);
    // The detail bands of the ball scene lie between 120 and 145: stretched, and said so.
    EXPECT_EQ(Count(page, "<br>contrast stretched: 120 to 145 shown as 0 to 255<br>shown 2x</figcaption>"), 2u);
    EXPECT_EQ(Count(page, "contrast stretched: "), 3u);
    // The frames table says its numbers are hexadecimal, and gives both.
    EXPECT_NE(page.find("<th>FrameNumber hex (decimal)</th><th>FieldCounter hex (decimal)</th>"),
              std::string::npos);
    EXPECT_NE(page.find("<td>12</td><td>yes</td><td>11</td><td>34 (52)</td><td>68 (104)</td>"),
              std::string::npos);
    // What ran, at the top.
    EXPECT_NE(page.find("<tr><th>command</th><td>" + std::string(VEDROLUX_HOST_PATH) +
                        " --frames 12 --report " + dir.File("report.html") + "</td></tr>"),
              std::string::npos);
    EXPECT_NE(page.find("<tr><th>inputs</th><td>none: the built-in scene</td></tr>"),
              std::string::npos);
    EXPECT_NE(page.find("<tr><th>camera size</th><td>160x120</td></tr>"), std::string::npos);
    EXPECT_NE(page.find("<tr><th>build</th><td>"), std::string::npos);
    EXPECT_NE(page.find("<tr><th>date</th><td>20"), std::string::npos);
    // A run that went through is not said to be interrupted.
    EXPECT_EQ(page.find("<p class=\"interrupted\">"), std::string::npos);
    // The leftover is named, escaped, and not mistaken for this run's.
    EXPECT_EQ(page.find(ODD_NAME), std::string::npos);
    EXPECT_NE(page.find(std::string("<b>") + ODD_NAME_ESCAPED +
                        "</b><br>13 bytes, not a BMP file<br>not written in this run"),
              std::string::npos);
    // The console, escaped as it came, and the summary.
    EXPECT_NE(page.find("SAVE LAYER_C ... DONE\nSAVE LAYER_M2.BMP ... DONE\nFrameNumber 2d "),
              std::string::npos);
    // The camera's frames 1, 28, 30 and 31 (1f) write the files (docs/camera.md), so
    // the twelfth frame delivered is frame 52.
    EXPECT_EQ(Count(page, "FrameNumber 34 FieldCounter 68 ColorFreq "), 1u);
    // The leftover is no file of this run's.
    EXPECT_NE(page.find("frames delivered 12, handled 12, acknowledged 12, files on the medium 14 "
                        "(and 1 from before)"),
              std::string::npos);
}

// A long run's console is shortened on the page: its first and last
// hundred lines, and how many between them are left out.
TEST(Report, ALongConsoleShowsItsEndsAndCountsWhatIsLeftOut) {
    ScratchDir dir;
    HostRun run = RunHost({"--frames", "300", "--report", dir.File("report.html")}, dir.Path());
    ASSERT_EQ(run.status, 0) << run.log;
    const std::string page = ReadFile(dir.File("report.html"));
    // Seven SAVE lines and 296 tag lines: 303, of which 103 are left out.
    EXPECT_NE(page.find("<p>The first and the last 100 of 303 lines; 103 lines between them are "
                        "left out here.</p>"),
              std::string::npos);
    // Line 8 is the fifth frame's, the camera's frame 45 (docs/camera.md);
    // no frame is lost after it. So the 100th line is frame 137's (89), the
    // 204th frame 241's (f1), the last frame 340's (154), and those between
    // are gone.
    EXPECT_NE(page.find("FrameNumber 89 FieldCounter 112 ColorFreq"), std::string::npos);
    EXPECT_NE(page.find("\n[... 103 lines left out ...]\nFrameNumber f1 FieldCounter 1e2 "),
              std::string::npos);
    EXPECT_EQ(page.find("FrameNumber 8a FieldCounter 114 "), std::string::npos);
    EXPECT_EQ(page.find("FrameNumber f0 FieldCounter 1e0 "), std::string::npos);
    EXPECT_NE(page.find("FrameNumber 154 FieldCounter 2a8 "), std::string::npos);
}

// A copy of the page with a check that runs after loading and leaves its
// finding in the DOM; the page itself has no script.
std::string WithCheck(const std::string& page) {
    const std::string check =
        "<script>window.addEventListener('load', function () {"
        "var images = document.images, decoded = 0;"
        "for (var i = 0; i < images.length; i++)"
        "  if (images[i].complete && images[i].naturalWidth > 0 && images[i].naturalHeight > 0)"
        "    decoded++;"
        "var chart = document.querySelector('svg.chart');"
        "var outside = 0, texts = chart ? chart.querySelectorAll('text') : [];"
        "var c = chart ? chart.getBoundingClientRect() : null;"
        "for (var t = 0; t < texts.length; t++) {"
        "  var b = texts[t].getBoundingClientRect();"
        "  if (b.left < c.left || b.top < c.top || b.right > c.right ||"
        "      b.bottom > c.bottom) outside++; }"
        "var rows = document.querySelectorAll('.row'), hidden = 0;"
        "for (var r = 0; r < rows.length; r++)"
        "  if (rows[r].scrollWidth > rows[r].clientWidth + 1) hidden++;"
        "var out = document.createElement('div'); out.id = 'vedrolux-check';"
        "out.textContent = 'images ' + images.length + ' decoded ' + decoded + ' chart ' +"
        "  (chart ? chart.getBoundingClientRect().width : 0) + ' lines ' +"
        "  (chart ? chart.querySelectorAll('polyline').length : 0) + ' texts ' + texts.length +"
        "  ' outside ' + outside + ' rows hidden ' + hidden + ' page wider ' +"
        "  (document.documentElement.scrollWidth > window.innerWidth) + ' end';"
        "document.body.appendChild(out); });</script>";
    std::string copy = page;
    const size_t end = copy.rfind("</body>");
    if (end != std::string::npos) copy.insert(end, check);
    return copy;
}

// Chromium with the flags that keep it off the network; its output and
// chatter go to files.
int RunChromium(const std::string& arguments, const std::string& out, const std::string& dir) {
    const std::string command =
        "timeout 180 chromium --headless --no-sandbox --disable-gpu "
        "--disable-background-networking --disable-component-update --disable-sync "
        "--no-first-run --user-data-dir='" +
        dir + "/profile' " + arguments + " </dev/null >'" + out + "' 2>'" + dir + "/chromium.err'";
    return std::system(command.c_str());
}

// What the check found when Chromium loaded the page with it.
std::string Finding(const std::string& page, const ScratchDir& dir) {
    const std::string checked = dir.File("checked.html");
    FILE* file = std::fopen(checked.c_str(), "w");
    if (file == nullptr) return "cannot write " + checked;
    const std::string copy = WithCheck(page);
    std::fwrite(copy.data(), 1, copy.size(), file);
    std::fclose(file);
    // 1280 pixels wide: every picture in view without a horizontal scroll.
    if (RunChromium("--window-size=1280,2800 --dump-dom 'file://" + checked + "'",
                    dir.File("dom.html"), dir.Path()) != 0)
        return "chromium failed: " + ReadFile(dir.File("chromium.err"));
    const std::string dom = ReadFile(dir.File("dom.html"));
    const size_t found = dom.find("<div id=\"vedrolux-check\">");
    if (found == std::string::npos) return "no finding in " + dom.substr(0, 400);
    return dom.substr(found + 25, dom.find("</div>", found) - found - 25);
}

TEST(ReportInChromium, EveryImageDecodesTheChartIsDrawnAndAScreenshotIsTaken) {
    if (std::system("command -v chromium >/dev/null 2>&1") != 0) {
        if (std::getenv("VEDROLUX_REQUIRE_CHROMIUM") != nullptr)
            FAIL() << "chromium is not installed, and VEDROLUX_REQUIRE_CHROMIUM asks for it";
        GTEST_SKIP() << "chromium is not installed (apt-get install -y chromium): the report "
                        "page is not viewed";
    }
    ScratchDir dir;
    const std::string page = MakeReport(dir);
    ASSERT_FALSE(page.empty());
    // Every text of the chart lies within it: 4 frequency ticks (0 to 30),
    // 3 time ticks (500, 1000 and 1500 ms: the frames are captured from
    // 33.334 to 1733.334 ms), the two axis labels and 10 legend entries; no
    // row of pictures scrolls and the page is no wider than the window.
    EXPECT_EQ(Finding(page, dir),
              "images 20 decoded 20 chart 880 lines 16 texts 19 outside 0 rows hidden 0 page "
              "wider false end");
    // A run long enough for the chart to average: its caption fits too.
    {
        ScratchDir longer;
        HostRun run =
            RunHost({"--frames", "700", "--report", longer.File("report.html")}, longer.Path());
        ASSERT_EQ(run.status, 0) << run.log;
        const std::string averaged = ReadFile(longer.File("report.html"));
        ASSERT_NE(averaged.find(">each point: mean of 2 frames, fewer next to a gap</text>"),
                  std::string::npos);
        // Time ticks 5000 to 20000 ms (frame 740, the last, at 24666.667 ms),
        // and the caption. Frames 3 and 4 make one point between two losses,
        // so a line a channel comes after the last loss only.
        EXPECT_EQ(Finding(averaged, longer),
                  "images 20 decoded 20 chart 880 lines 8 texts 21 outside 0 rows hidden 0 page "
                  "wider false end");
    }

    // The page as a person sees it, kept beside the build for a look.
    const std::string shot = BuildDirectory() + "/report-screenshot.png";
    std::remove(shot.c_str());
    ASSERT_EQ(RunChromium("--window-size=1280,2800 --screenshot='" + shot + "' 'file://" +
                              dir.File("report.html") + "'",
                          dir.File("shot.out"), dir.Path()),
              0)
        << ReadFile(dir.File("chromium.err"));
    const std::string png = ReadFile(shot);
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // Width and height from the IHDR chunk.
    auto word = [&png](size_t at) {
        return (static_cast<uint32_t>(static_cast<uint8_t>(png[at])) << 24) |
               (static_cast<uint32_t>(static_cast<uint8_t>(png[at + 1])) << 16) |
               (static_cast<uint32_t>(static_cast<uint8_t>(png[at + 2])) << 8) |
               static_cast<uint8_t>(png[at + 3]);
    };
    EXPECT_EQ(word(16), 1280u);
    EXPECT_EQ(word(20), 2800u);
    FILE* kept = std::fopen((BuildDirectory() + "/report.html").c_str(), "w");
    if (kept != nullptr) {
        std::fwrite(page.data(), 1, page.size(), kept);
        std::fclose(kept);
    }
}

}  // namespace
