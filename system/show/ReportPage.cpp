/*
 * Builds the report of a run as one HTML page with its images embedded as data: URIs, so that it
 * needs no other file. A Page first loads the medium's files into memory and notes which frame
 * last wrote each one, then appends the sections to one string in reading order. File sections go
 * through FileFigure, which picks a decoder, and Figure, which encodes and captions the pixels.
 * That order matters: the last file section shows what the earlier ones did not, using the list
 * they leave behind.
 */
#include "show/ReportPage.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "files/Directory.h"
#include "files/FileBytes.h"
#include "follow/Provenance.h"
#include "show/BandStretch.h"
#include "show/BmpImage.h"
#include "show/FrequencyChart.h"
#include "show/PageText.h"
#include "show/RawDump.h"

namespace show {

namespace {

// Frames listed one by one at most; a longer run lists those that did more
// than print a tag line.
const size_t MOST_FRAME_ROWS = 300;
// Images are shown enlarged by a whole factor, pixels kept sharp: at least
// twice, and small ones up to this width.
const int32_t SHOWN_WIDTH = 320;
const int32_t LEAST_ENLARGEMENT = 2;
// The cap for tiny images: one 16 pixels wide would need a factor of 20 to reach 320, but gets 8
// and is shown 128 wide.
const int32_t MOST_ENLARGEMENT = 8;
// Images of a strip are enlarged towards this width.
const int32_t STRIP_WIDTH = 160;
// A transcript longer than twice this many lines shows its first and last
// lines only.
const size_t TRANSCRIPT_END_LINES = 100;

// Goes into the page unescaped. The two image-rendering lines are a fallback pair: a browser that
// does not know the second value keeps the first. The min-content width makes a caption wrap to
// its image instead of widening the figure, while the caption's min-width keeps it readable under
// a narrow one.
const char* const STYLE = R"(
body { font: 14px/1.45 system-ui, sans-serif; margin: 24px; color: #212529; background: #fff; }
h1 { font-size: 22px; margin: 0 0 6px; }
h2 { font-size: 17px; margin: 28px 0 10px; border-bottom: 1px solid #dee2e6; padding-bottom: 4px; }
.summary { font-family: ui-monospace, monospace; background: #f1f3f5; padding: 6px 10px; }
.interrupted { font-weight: bold; color: #a61e1e; background: #fff0f0; padding: 6px 10px; }
.row { display: flex; flex-wrap: wrap; gap: 16px; align-items: flex-start; }
figure { margin: 0; padding: 8px; border: 1px solid #dee2e6; background: #f8f9fa; }
figure img { display: block; image-rendering: crisp-edges; image-rendering: pixelated;
             background: #ced4da; }
figcaption { font-size: 12px; margin-top: 6px; max-width: 340px; }
figcaption b { font-family: ui-monospace, monospace; font-size: 13px; }
.missing { color: #868e96; font-style: italic; }
figure { width: min-content; }
figcaption { min-width: 120px; }
.strip { gap: 8px; }
.strip figure { padding: 4px; }
.strip figcaption { font-size: 11px; }
.chart text { font: 11px system-ui, sans-serif; fill: #495057; }
table { border-collapse: collapse; font-size: 12px; }
th, td { border: 1px solid #dee2e6; padding: 2px 6px; text-align: right; white-space: nowrap; }
th { background: #f1f3f5; }
td.files, th.files { text-align: left; white-space: normal; }
tr.gap td { background: #fff0f0; }
pre { background: #f8f9fa; border: 1px solid #dee2e6; padding: 8px; max-height: 420px;
      overflow: auto; font-size: 12px; }
.failed { color: #c92a2a; }
table.provenance th, table.provenance td { text-align: left; white-space: normal; }
table.provenance td { font-family: ui-monospace, monospace; }
)";

// A file as found on the medium. The byte count comes from the directory listing, so it can be
// shown even when read is false and the contents could not be loaded.
struct MediumFile {
    std::string name;
    int64_t bytes;
    std::vector<uint8_t> data;
    bool read;
};

// Loads the contents of all the regular files at once, keyed by name. The map's name order is also
// the order in which the remaining files appear on the page.
std::map<std::string, MediumFile> ReadMedium(const std::string& directory) {
    std::map<std::string, MediumFile> files;
    // A directory that is missing or cannot be read shows no files.
    std::vector<files::DirectoryFile> regular;
    std::string error;
    // A link is no file of the medium's, and what it names is never shown.
    if (!files::ListRegularFiles(directory, &regular, &error, files::Links::PASSED_OVER))
        return files;
    for (const files::DirectoryFile& found : regular) {
        MediumFile file{found.name, static_cast<int64_t>(found.info.st_size), {}, false};
        // A file that cannot be read stays in the map, so the page calls it unreadable rather than
        // missing; the reason in error is dropped.
        file.read = files::ReadFileBytes(directory + "/" + found.name, &file.data, &error);
        // The key is copied from file.name before the assignment empties file, as std::move by
        // itself moves nothing.
        files[file.name] = std::move(file);
    }
    return files;
}

// A number as the console prints it, in hexadecimal, with its decimal.
std::string HexAndDecimal(uint32_t value) {
    // The longest result, ffffffff (4294967295), takes 21 characters and the terminator.
    char text[32];
    std::snprintf(text, sizeof text, "%x (%u)", value, value);
    return text;
}

// The first and last lines of a long text, with the count of those left out.
std::string Shortened(const std::string& text, std::string* note) {
    // Holds the offset at which each line starts. The scan stops before the last character, so a
    // final newline does not count as one more, empty line: "a\nb\n" gives 0 and 2.
    std::vector<size_t> starts = {0};
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '\n') starts.push_back(i + 1);
    // Up to 200 lines come back whole and note is left untouched, which is how the caller knows
    // that nothing was cut.
    if (starts.size() <= 2 * TRANSCRIPT_END_LINES) return text;
    const size_t left = starts.size() - 2 * TRANSCRIPT_END_LINES;
    *note = "The first and the last " + std::to_string(TRANSCRIPT_END_LINES) + " of " +
            std::to_string(starts.size()) + " lines; " + std::to_string(left) +
            " lines between them are left out here.";
    return text.substr(0, starts[TRANSCRIPT_END_LINES]) + "[... " + std::to_string(left) +
           " lines left out ...]\n" + text.substr(starts[starts.size() - TRANSCRIPT_END_LINES]);
}

// Assembles one page for one ReportContent. It keeps a reference to the content and pointers to
// its frames, so the content must outlive the Page and its frames must not be moved or changed
// meanwhile.
class Page {
  public:
    // Frames are walked in order and a later entry replaces an earlier one, so a file written
    // several times is credited to the last frame that wrote it, whose contents the medium should
    // hold. Failed writes are not credited.
    explicit Page(const ReportContent& content)
        : content_(content), files_(ReadMedium(content.dataDirectory)) {
        for (const follow::FrameRecord& frame : content.frames)
            for (const follow::WrittenFile& file : frame.files)
                if (file.ok) writers_[file.name] = &frame;
    }

    // Meant to be called once per Page: the text would start afresh on a second call, but shown_
    // would still hold the files of the first, and the section of other files would leave them
    // out.
    std::string Build() {
        html_ =
            "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<title>vedrolux run report</title>\n<style>";
        html_ += STYLE;
        html_ += "</style>\n</head>\n<body>\n<h1>vedrolux run report</h1>\n";
        Provenance();
        if (!content_.interruption.empty())
            html_ += "<p class=\"interrupted\">" + HtmlEscape(content_.interruption) +
                     ": the files and frames below are those of the run up to then</p>\n";
        for (const std::string& line : content_.objectLines)
            html_ += "<p class=\"summary\">" + HtmlEscape(line) + "</p>\n";
        html_ += "<p class=\"summary\">" + HtmlEscape(content_.summary) + "</p>\n";
        // These two must come before Others, which leaves out the files they have put in shown_.
        LayerH();
        Channels();
        Others();
        html_ += "<h2 id=\"frequencies\">Colour frequencies over the frames</h2>\n";
        // The chart is finished SVG markup and goes in without escaping, unlike the texts from the
        // content.
        html_ += FrequencyChart(content_.frames);
        Frames();
        Transcript("console", "Console", content_.console);
        Transcript("log", "System log", content_.log);
        html_ += "</body>\n</html>\n";
        return html_;
    }

  private:
    // The id and the title go into the markup as they are, so they have to be plain literals; only
    // the text is escaped.
    void Transcript(const char* id, const char* title, const std::string& text) {
        html_ += "<h2 id=\"" + std::string(id) + "\">" + title + "</h2>\n";
        if (text.empty()) {
            html_ += "<p class=\"missing\">nothing</p>\n";
            return;
        }
        std::string note;
        // Cut first and escaped afterwards, so that lines are counted in the original text and no
        // character reference can be split.
        const std::string shown = Shortened(text, &note);
        if (!note.empty()) html_ += "<p>" + HtmlEscape(note) + "</p>\n";
        html_ += "<pre>" + HtmlEscape(shown) + "</pre>\n";
    }

    // What ran: the command line, the inputs, the camera size, the build, the
    // date and the connections made, one a line as a connection table has them.
    void Provenance() {
        const follow::RunProvenance& run = content_.provenance;
        std::string command, inputs, connections;
        // Each argument is quoted on its own before joining, so an argument with spaces still
        // reads as one word when the command is pasted into a shell.
        for (const std::string& arg : run.command) command += (command.empty() ? "" : " ") + ShellWord(arg);
        for (const auto& connection : run.connections)
            connections += (connections.empty() ? "" : "\n") + connection.first + " " + connection.second;
        for (const std::string& input : run.inputs) inputs += (inputs.empty() ? "" : "\n") + input;
        // Values are gathered here as plain text and escaped in the loop below. An empty input,
        // size or connection list is put into words, so that its row does not look like a failure
        // to record it.
        const std::pair<const char*, std::string> rows[] = {
            {"command", command},
            {"inputs", inputs.empty() ? "none: the built-in scene" : inputs},
            {"camera size", run.cameraSize.empty() ? "as in the frame blocks" : run.cameraSize},
            {"build", run.version},
            {"date", run.date},
            {"connections", connections.empty() ? "none" : connections},
        };
        html_ += "<table class=\"provenance\">\n";
        for (const auto& row : rows)
            html_ += "<tr><th>" + std::string(row.first) + "</th><td>" +
                     HtmlEscape(row.second) + "</td></tr>\n";
        html_ += "</table>\n";
    }

    // Which frame wrote the file, as the caption's last line.
    std::string WrittenBy(const std::string& name) const {
        // Returns plain text, which callers escape before it goes into a caption. A file can lie
        // on the medium without an entry here, for instance one left from before the run.
        auto writer = writers_.find(name);
        if (writer == writers_.end()) return "not written in this run";
        const follow::FrameRecord& frame = *writer->second;
        std::string text = "written by frame " + std::to_string(frame.delivery);
        if (frame.tagRead) {
            char number[40];
            std::snprintf(number, sizeof number, " (FrameNumber %x in hex, %u)",
                          frame.tag.frameNumber, frame.tag.frameNumber);
            text += number;
        }
        return text + ", step " + std::to_string(frame.step);
    }

    // One image with its caption; `pixels` null gives the caption alone.
    // In a strip it is shown at the strip's width, elsewhere enlarged by a
    // whole factor when small.
    std::string Figure(const std::string& title, const uint8_t* pixels, int32_t width,
                       int32_t height, int channels, std::string details) {
        // The title is plain text and is escaped here, but details is taken as ready markup, since
        // it carries line breaks. Callers must escape any file name or error message they put into
        // it.
        std::string figure = "<figure>";
        EmbeddedImage image;
        if (pixels != nullptr && width > 0 && height > 0) {
            if (content_.encoder(pixels, width, height, channels, &image)) {
                const int32_t towards = stripWidth_ > 0 ? stripWidth_ : SHOWN_WIDTH;
                // The division rounds up, so the shown width reaches the target or passes it: 100
                // pixels towards 320 gives 4 and 400 wide. The lower limit wins over the target,
                // so an image 160 wide in a strip comes to 1, is raised to 2 and is shown 320
                // wide.
                const int32_t scale = std::max<int32_t>(
                    LEAST_ENLARGEMENT,
                    std::min<int32_t>(MOST_ENLARGEMENT, (towards + width - 1) / width));
                // Only the size attributes grow; the embedded pixels keep their own size and the
                // browser does the scaling. The products are 64-bit because a wide image times the
                // factor could pass 32 bits.
                const int64_t shownWidth = static_cast<int64_t>(width) * scale;
                const int64_t shownHeight = static_cast<int64_t>(height) * scale;
                details += "<br>shown " + std::to_string(scale) + "x";
                figure += "<img src=\"data:" + image.mime + ";base64," + Base64(image.bytes) +
                          "\" width=\"" + std::to_string(shownWidth) + "\" height=\"" +
                          std::to_string(shownHeight) + "\" alt=\"" + HtmlEscape(title) + "\">";
            } else {
                figure += "<p class=\"missing\">the image could not be encoded</p>";
            }
        }
        figure += "<figcaption><b>" + HtmlEscape(title) + "</b><br>" + details + "</figcaption>";
        return figure + "</figure>\n";
    }

    std::string Missing(const std::string& name) {
        return "<figure><p class=\"missing\">" + HtmlEscape(name) +
               " is not on the medium</p></figure>\n";
    }

    // A file of the medium as an image: a BMP decoded, the raw dump decoded
    // into its colour image, anything else named only.
    std::string FileFigure(const std::string& name) {
        // The way in for files by name, whether or not they exist: an absent one gives a figure
        // that says so, which lets the sections ask for fixed names without checking.
        auto found = files_.find(name);
        if (found == files_.end()) return Missing(name);
        // Recorded before any decoding, so a file that turns out to be unreadable or undecodable
        // is not listed again among the other files.
        shown_.push_back(name);
        const MediumFile& file = found->second;
        const std::string written = HtmlEscape(WrittenBy(name));
        const std::string bytes = std::to_string(file.bytes) + " bytes";
        if (!file.read) return Figure(name, nullptr, 0, 0, 3, bytes + ", unreadable<br>" + written);
        // The length test keeps the subtraction from wrapping on short names. The match is
        // case-sensitive.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".RAW") == 0)
            return RawFigure(file);
        pictures::RgbPicture picture;
        std::string error;
        // Whatever is not a raw dump is tried as a BMP. A file of another kind ends here, with its
        // name, its length and the reader's reason in the caption.
        if (!ReadBmp24(file.data, &picture, &error))
            return Figure(name, nullptr, 0, 0, 3,
                          bytes + ", " + HtmlEscape(error) + "<br>" + written);
        const std::string pixels =
            std::to_string(picture.width) + " x " + std::to_string(picture.height) + " pixels, ";
        if (picture.width == 0 || picture.height == 0)
            return Figure(name, nullptr, 0, 0, 3,
                          pixels + bytes + ": an empty image<br>" + written);
        return Figure(name, picture.rgb.data(), picture.width, picture.height, 3,
                      pixels + bytes + "<br>" + written);
    }

    std::string RawFigure(const MediumFile& file) {
        const std::string written = HtmlEscape(WrittenBy(file.name));
        const std::string bytes = std::to_string(file.bytes) + " bytes";
        // The size of the frame that wrote it, else the one its length tells.
        RawSize size = {0, 0};
        std::string error;
        // The tag of the writing frame is believed only if its size accounts for the whole file:
        // 160 x 120 needs 6 x 160 x 120 = 115200 bytes. It can settle a length that several sizes
        // fit, where InferRawSize might have to give up.
        auto writer = writers_.find(file.name);
        if (writer != writers_.end() && writer->second->tagRead &&
            static_cast<uint64_t>(RAW_BANDS) * writer->second->tag.width *
                    writer->second->tag.height ==
                file.data.size()) {
            size = RawSize{writer->second->tag.width, writer->second->tag.height};
        } else if (!InferRawSize(file.data.size(), &size, &error)) {
            return Figure(file.name, nullptr, 0, 0, 3,
                          bytes + ", " + HtmlEscape(error) + "<br>" + written);
        }
        RawImages images;
        if (!DecodeRawDump(file.data, size, &images, &error))
            return Figure(file.name, nullptr, 0, 0, 3,
                          bytes + ", " + HtmlEscape(error) + "<br>" + written);
        std::string figures =
            Figure(file.name + ": colour", images.colour.rgb.data(), size.width, size.height, 3,
                   std::to_string(size.width) + " x " + std::to_string(size.height) +
                       " samples, six bands, " + bytes + "<br>" + written);
        // Set only after the colour figure has been made, so that one is enlarged towards the full
        // width and just the six bands towards the strip's.
        stripWidth_ = STRIP_WIDTH;
        for (int band = 0; band < RAW_BANDS; ++band) {
            // The detail bands lie close to 128: stretched so their pattern shows.
            std::string how;
            // A copy in either case, so stretching leaves the decoded bands alone. Bands 0 to 2
            // (Y, Cr, Cb) are shown with their true values; for 3 to 5, how carries a note on the
            // stretching into the caption.
            const std::vector<uint8_t> shown =
                band >= 3 ? Stretched(images.bands[band], &how) : images.bands[band];
            figures += Figure(file.name + ": " + RAW_BAND_NAMES[band], shown.data(), size.width,
                              size.height, 1,
                              "band " + std::to_string(band + 1) + " of 6" +
                                  (how.empty() ? "" : "<br>" + HtmlEscape(how)));
        }
        // Back to 0, or the figures that follow would be sized as if they were in a strip.
        stripWidth_ = 0;
        return figures;
    }

    void LayerH() {
        html_ += "<h2 id=\"layer-h\">LAYER_H and its rebuilt luminance</h2>\n<div class=\"row\">";
        html_ += FileFigure("LAYER_H.BMP");
        html_ += FileFigure("LAYER_HR.BMP");
        html_ += "</div>\n<h2 id=\"raw\">The raw dump of LAYER_H, decoded</h2>\n";
        // This one call yields seven figures when the dump decodes, the colour image and six
        // bands, and a single caption when it does not.
        html_ += "<div class=\"row strip\">" + FileFigure("LAYER_H.RAW") + "</div>\n";
    }

    void Channels() {
        html_ += "<h2 id=\"channels\">Colour detection channels</h2>\n";
        html_ += "<p class=\"table\">Detected with " +
                 (content_.colorTable.empty()
                      ? std::string("the colour table the object installed.")
                      : "the colour table " + HtmlEscape(content_.colorTable) +
                            " (--color-table), in place of the one the object installed.") +
                 "</p>\n<div class=\"row strip\">";
        // LAYER_M2.BMP is the LAYER_M of the frame the channels come from.
        stripWidth_ = STRIP_WIDTH;
        // The nine files are asked for by fixed name, so a channel without a file still holds its
        // place in the strip with a note that it is missing.
        html_ += FileFigure("LAYER_M2.BMP");
        for (int channel = 0; channel < 8; ++channel)
            html_ += FileFigure("LAYER_C" + std::to_string(channel) + ".BMP");
        stripWidth_ = 0;
        html_ +=
            "</div>\n<p>LAYER_M of the same frame, then white where the colour detection layer "
            "has channel bit 1 to 128 set.</p>\n";
    }

    void Others() {
        html_ += "<h2 id=\"files\">The other files on the medium</h2>\n<div class=\"row\">";
        // The names are collected in full before the first figure is made, because FileFigure adds
        // to shown_, which the search below reads. The two layers lead the list and are named even
        // when absent; the rest follow in name order.
        std::vector<std::string> names;
        for (const char* name : {"LAYER_M.BMP", "LAYER_L.BMP"}) names.push_back(name);
        for (const auto& entry : files_)
            if (std::find(names.begin(), names.end(), entry.first) == names.end() &&
                std::find(shown_.begin(), shown_.end(), entry.first) == shown_.end())
                names.push_back(entry.first);
        for (const std::string& name : names) html_ += FileFigure(name);
        html_ += "</div>\n";
    }

    // Tells whether a frame earns a row when the run is too long to list in full. The field step
    // counts only where stepKnown is set, so it is tested first, here and in Frames.
    static bool Notable(const follow::FrameRecord& frame) {
        return !frame.files.empty() || !frame.handled || !frame.tagRead ||
               (frame.stepKnown && (frame.fieldStep.dropped > 0 || frame.fieldStep.wentBack));
    }

    void Frames() {
        const std::vector<follow::FrameRecord>& frames = content_.frames;
        int64_t dropped = 0;
        for (const follow::FrameRecord& frame : frames)
            if (frame.stepKnown) dropped += frame.fieldStep.dropped;
        html_ += "<h2 id=\"frames\">Frames</h2>\n<p>" + std::to_string(frames.size()) +
                 " delivered, " + std::to_string(content_.framesLost) +
                 " lost (captured by the camera while the object was busy), " +
                 std::to_string(dropped) +
                 " dropped by the field counter (consecutive frames count 2 fields apart).";
        // With 300 frames or fewer each gets a row; above that the Notable filter applies, and the
        // limit still holds for what passes it.
        const bool all = frames.size() <= MOST_FRAME_ROWS;
        if (!all)
            html_ +=
                " Listed: the frames that wrote files, were not handled, had no tag, or "
                "came after a gap.";
        html_ +=
            "</p>\n<table>\n<tr><th>frame</th><th>handled</th><th>step</th>"
            "<th>FrameNumber hex (decimal)</th><th>FieldCounter hex (decimal)</th>"
            "<th>ColorFreq 0 to 7</th>"
            "<th>dropped before</th><th class=\"files\">files</th></tr>\n";
        size_t rows = 0;
        for (const follow::FrameRecord& frame : frames) {
            if (!all && !Notable(frame)) continue;
            // Counted after the filter. The 301st row to be printed finds the count at 300 and
            // becomes the closing line instead, so that line appears only when something was left
            // out.
            if (rows++ == MOST_FRAME_ROWS) {
                html_ += "<tr><td colspan=\"8\">and more</td></tr>\n";
                break;
            }
            // The same condition that makes a frame notable, so a gap that colours a row also gets
            // the row listed.
            const bool gap =
                frame.stepKnown && (frame.fieldStep.dropped > 0 || frame.fieldStep.wentBack);
            html_ += gap ? "<tr class=\"gap\">" : "<tr>";
            // The step is left blank for a frame that was not handled.
            html_ += "<td>" + std::to_string(frame.delivery) + "</td><td>" +
                     (frame.handled ? "yes" : "no") + "</td><td>" +
                     (frame.handled ? std::to_string(frame.step) : "") + "</td>";
            if (frame.tagRead) {
                std::string freq;
                for (int c = 0; c < 8; ++c)
                    freq += (c ? " " : "") + std::to_string(frame.tag.colorFreq[c]);
                html_ += "<td>" + HexAndDecimal(frame.tag.frameNumber) + "</td><td>" +
                         HexAndDecimal(frame.tag.fieldCounter) + "</td><td>" + freq + "</td>";
            } else {
                // Spans the frame number, field counter and frequency columns, so the row keeps
                // its eight columns.
                html_ += "<td colspan=\"3\">no tag row</td>";
            }
            std::string gapText;
            // A count of dropped fields takes precedence; the counter going back is named only
            // when there is no such count.
            if (frame.stepKnown && frame.fieldStep.dropped > 0)
                gapText = std::to_string(frame.fieldStep.dropped);
            else if (frame.stepKnown && frame.fieldStep.wentBack)
                gapText = "counter went back";
            html_ += "<td>" + gapText + "</td><td class=\"files\">";
            for (size_t i = 0; i < frame.files.size(); ++i) {
                const follow::WrittenFile& file = frame.files[i];
                html_ += (i ? ", " : "");
                // A failed write is listed too, marked as such, although WrittenBy does not credit
                // it to the frame.
                html_ += file.ok
                             ? HtmlEscape(file.name)
                             : "<span class=\"failed\">" + HtmlEscape(file.name) + " failed</span>";
            }
            html_ += "</td></tr>\n";
        }
        html_ += "</table>\n";
    }

    const ReportContent& content_;
    std::map<std::string, MediumFile> files_;
    // Points into content_.frames and owns nothing.
    std::map<std::string, const follow::FrameRecord*> writers_;
    // The names FileFigure has found on the medium so far, in the order of the page.
    std::vector<std::string> shown_;
    // The width of every image of the strip being built; 0 outside strips.
    int32_t stripWidth_ = 0;
    std::string html_;
};

}  // namespace

// An encoder that needs no compression library and reports success for whatever it is given. It
// captures nothing, so it can be kept and copied freely.
ImageEncoder BmpEncoder() {
    return [](const uint8_t* pixels, int32_t width, int32_t height, int channels,
              EmbeddedImage* image) {
        image->mime = "image/bmp";
        image->bytes = EncodeBmp24(pixels, width, height, channels);
        return true;
    };
}

// The Page lives only for this call and the text is returned by value, so the content need not
// outlast it.
std::string ReportPage(const ReportContent& content) { return Page(content).Build(); }

}  // namespace show
