// The report of one run as one self-contained HTML page: every file on the
// medium as an image with its name, size and the frame that wrote it, the
// rebuilt luminance beside LAYER_H, the eight channel images as a strip
// beside the LAYER_M of their frame, which colour table detected them, the
// colour frequencies over the frames as an inline SVG chart, and the console
// and the log. Images are data: URIs and the page needs no script, so it can
// be mailed or archived as it is.
#ifndef VEDROLUX_SHOW_REPORTPAGE_H
#define VEDROLUX_SHOW_REPORTPAGE_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "follow/FrameLedger.h"
#include "follow/Provenance.h"

namespace show {

struct EmbeddedImage {
    std::string mime;
    std::vector<uint8_t> bytes;
};
// Encodes 8-bit rows, top first, of 1 (grey) or 3 (RGB) channels, at least
// one pixel. False when it cannot.
using ImageEncoder = std::function<bool(const uint8_t* pixels, int32_t width, int32_t height,
                                        int channels, EmbeddedImage* image)>;
// BMP, which Chromium and Firefox show from a data: URI; the runner uses
// PNG where it is built with libpng.
ImageEncoder BmpEncoder();

struct ReportContent {
    // The host directory of the medium's OPEN-R/MW/DATA/P.
    std::string dataDirectory;
    std::vector<follow::FrameRecord> frames;
    std::string console;
    std::string log;
    // The runner's summary line, and the lines before it of each object
    // that did not answer and of each object's own figures.
    std::string summary;
    std::vector<std::string> objectLines;
    // Which signal ended the run after how many frames; empty when none did.
    std::string interruption;
    // Frames the camera captured that nobody got, over the run (also those
    // after the last frame delivered, which no frame's lostBefore holds).
    int64_t framesLost = 0;
    // The table file the camera detected with in place of the object's
    // (--color-table); empty: the object's own.
    std::string colorTable;
    // What ran, shown at the top of the page.
    follow::RunProvenance provenance;
    ImageEncoder encoder;
};

std::string ReportPage(const ReportContent& content);

}  // namespace show

#endif
