/*
 * Writes the frame log's header object and formats its date. ProvenanceLogLine joins the fields in
 * a fixed order, with JsonStrings and Connections making the arrays and JsonString quoting the
 * texts.
 */
#include "follow/Provenance.h"

#include <ctime>

#include "follow/FrameLog.h"

namespace follow {

namespace {

// An empty list gives "[]", not null.
std::string JsonStrings(const std::vector<std::string>& texts) {
    std::string array = "[";
    for (size_t i = 0; i < texts.size(); ++i) array += (i ? "," : "") + JsonString(texts[i]);
    return array + "]";
}

std::string Connections(const std::vector<std::pair<std::string, std::string>>& connections) {
    std::string text = "[";
    // The text starts as "[", so a length above 1 means that an entry is already there and a comma
    // is due.
    for (const auto& connection : connections)
        text += std::string(text.size() > 1 ? "," : "") + "{\"subject\":" +
                JsonString(connection.first) + ",\"observer\":" + JsonString(connection.second) +
                "}";
    return text + "]";
}

}  // namespace

std::string ProvenanceLogLine(const RunProvenance& run) {
    return "{\"vedrolux\":\"frame log\",\"command\":" + JsonStrings(run.command) +
           ",\"inputs\":" + JsonStrings(run.inputs) + ",\"cameraSize\":" +
           (run.cameraSize.empty() ? std::string("null") : JsonString(run.cameraSize)) +
           ",\"build\":" + JsonString(run.version) + ",\"date\":" + JsonString(run.date) +
           ",\"connections\":" + Connections(run.connections) + "}";
}

std::string UtcDate(long long secondsSinceEpoch) {
    const std::time_t at = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm utc;
    char text[32];
    // strftime runs only if gmtime_r could fill `utc`, and its 0 means that the result did not
    // fit. Second 0 gives "1970-01-01T00:00:00Z".
    if (gmtime_r(&at, &utc) == nullptr ||
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc) == 0)
        return "unknown";
    return text;
}

}  // namespace follow
