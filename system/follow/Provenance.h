// What a run was: the command line, the inputs, the camera size, the build
// and the date. The report shows it at its top, and the frame log's first
// line is its header object:
//
// {"vedrolux":"frame log","command":["vedrolux-host","--frames","12"],
//  "inputs":[],"cameraSize":"160x120","build":"3f4a4ee","date":"2026-12-22T19:30:00Z",
//  "connections":[{"subject":"FbkImageSensor.Image.OFbkImageVectorData.S",
//                  "observer":"Vedrolux.Image.OFbkImageVectorData.O"}]}
//
// "inputs" are the --input arguments as given (empty: the built-in scene);
// "cameraSize" is null when every input is a frame block, which carries
// its own size; "date" is when the run started, in UTC; "connections" are
// those the service manager made, in its table's order.
#ifndef VEDROLUX_FOLLOW_PROVENANCE_H
#define VEDROLUX_FOLLOW_PROVENANCE_H

#include <string>
#include <utility>
#include <vector>

namespace follow {

struct RunProvenance {
    std::vector<std::string> command;
    std::vector<std::string> inputs;
    // "WxH" of LAYER_H for frames made from pictures or the scene; empty
    // when the frame blocks bring their own.
    std::string cameraSize;
    std::string version;
    // ISO 8601 in UTC, "2026-12-22T19:30:00Z".
    std::string date;
    // Subject and observer of each connection made.
    std::vector<std::pair<std::string, std::string>> connections;
};

// The header object, without the line end.
std::string ProvenanceLogLine(const RunProvenance& run);

// The time in ISO 8601 UTC.
std::string UtcDate(long long secondsSinceEpoch);

}  // namespace follow

#endif
