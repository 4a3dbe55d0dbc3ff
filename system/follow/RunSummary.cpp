/*
 * Turns a RunSummary into text for people and into the log's closing JSON object. Both walk the
 * table of SummaryFigures(), whose order matches RunSummary::values, so a figure's name, unit and
 * value are found by one index. FigureSaid decides for both which figures appear. ObjectLines and
 * UnansweredLines give the separate lines for each object.
 */
#include "follow/RunSummary.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "follow/FrameLog.h"
#include "follow/SummaryFigures.h"

namespace follow {

namespace {

// Names are fixed in the program, so an unknown one is a programming error and ends the process
// instead of giving a wrong figure.
size_t IndexOf(const char* name) {
    const std::vector<SummaryFigure>& figures = SummaryFigures();
    for (size_t i = 0; i < figures.size(); ++i)
        if (std::strcmp(figures[i].name, name) == 0) return i;
    std::fprintf(stderr, "no figure of the summary is named %s\n", name);
    std::abort();
}

// Microseconds in thousandths of `unit`: "1.601".
std::string Thousandths(int64_t time, int64_t unit) {
    char text[32];
    // The rest is cut, not rounded: 1601999 with a unit of 1000000 gives 1601999 / 1000 = 1601, so
    // "1.601". `unit` must be at least 1000, or unit / 1000 would be a division by zero.
    std::snprintf(text, sizeof text, "%lld.%03lld", static_cast<long long>(time / unit),
                  static_cast<long long>(time / (unit / 1000) % 1000));
    return text;
}

std::string ObjectsJson(const std::vector<ObjectFigures>& objects) {
    std::string json = "[";
    for (size_t i = 0; i < objects.size(); ++i) {
        const ObjectFigures& object = objects[i];
        json += std::string(i == 0 ? "" : ",") + "{\"name\":" + JsonString(object.name) +
                ",\"handled\":" + std::to_string(object.handled) + ",\"handledFrom\":{";
        // The subjects become the keys of a JSON object, with their counts as values; an object
        // that handled nothing gets "{}".
        for (size_t j = 0; j < object.handledFrom.size(); ++j)
            json += std::string(j == 0 ? "" : ",") + JsonString(object.handledFrom[j].first) + ":" +
                    std::to_string(object.handledFrom[j].second);
        json += "},\"acknowledged\":" + std::to_string(object.acknowledged) +
                ",\"missedWhileBusy\":" + std::to_string(object.missedWhileBusy) +
                ",\"filesFailed\":" + std::to_string(object.filesFailed) +
                ",\"blocksRefused\":" + std::to_string(object.blocksRefused) + ",\"unanswered\":[";
        for (size_t j = 0; j < object.unanswered.size(); ++j)
            json += std::string(j == 0 ? "" : ",") +
                    "{\"subject\":" + JsonString(object.unanswered[j].subject) +
                    ",\"after\":" + JsonString(object.unanswered[j].after) + "}";
        json += "]}";
    }
    return json + "]";
}

}  // namespace

std::vector<std::string> ObjectLines(const RunSummary& summary) {
    std::vector<std::string> lines;
    for (const ObjectFigures& object : summary.objects) {
        std::string line = object.name + ": handled " + std::to_string(object.handled);
        // The breakdown appears only when some of the count came from other objects, as in
        // "handled 17 (12 from A, 5 from B)". With the camera as the only source it would repeat
        // the total.
        if (object.fromObjects) {
            std::string from;
            for (const auto& subject : object.handledFrom)
                from += std::string(from.empty() ? "" : ", ") + std::to_string(subject.second) +
                        " from " + subject.first;
            line += " (" + from + ")";
        }
        line += ", acknowledged " + std::to_string(object.acknowledged);
        if (summary.severalObjects)
            line += ", missed while busy " + std::to_string(object.missedWhileBusy);
        line += ", files failed " + std::to_string(object.filesFailed) + ", blocks refused " +
                std::to_string(object.blocksRefused);
        lines.push_back(line);
    }
    return lines;
}

// Gives one line for each subject an object left unanswered, and an empty list when there is none.
std::vector<std::string> UnansweredLines(const RunSummary& summary) {
    std::vector<std::string> lines;
    for (const ObjectFigures& object : summary.objects)
        for (const Unanswered& unanswered : object.unanswered)
            lines.push_back(object.name + ": did not answer " + unanswered.subject + " after " +
                            unanswered.after);
    return lines;
}

// Sized by the table, so each figure has a value, 0 until it is set, and an index from IndexOf is
// within range.
RunSummary::RunSummary() : values(SummaryFigures().size(), 0) {}

int64_t RunSummary::Of(const char* name) const { return values[IndexOf(name)]; }

void RunSummary::Set(const char* name, int64_t value) { values[IndexOf(name)] = value; }

std::string SummaryText(const RunSummary& summary) {
    const std::vector<SummaryFigure>& figures = SummaryFigures();
    // `said` and `values` grow together: entry i of one belongs to entry i of the other when
    // SayFigures joins them.
    std::vector<const SummaryFigure*> said;
    std::vector<std::string> values;
    for (size_t i = 0; i < figures.size(); ++i) {
        if (!FigureSaid(figures[i], summary.severalObjects)) continue;
        // Such a figure depends on another one, named by saidWhen, and is left out while that one
        // is 0.
        if (figures[i].saidWhen != nullptr && summary.Of(figures[i].saidWhen) == 0) continue;
        said.push_back(&figures[i]);
        // Times are given in seconds here but in milliseconds in the log line: 1601000
        // microseconds are "1.601" here and "1601.000" there.
        values.push_back(figures[i].time ? Thousandths(summary.values[i], 1000000)
                                         : std::to_string(summary.values[i]));
    }
    return SayFigures(said, values);
}

std::string SummaryLogLine(const RunSummary& summary) {
    const std::vector<SummaryFigure>& figures = SummaryFigures();
    std::string line = "{\"vedrolux\":\"summary\"";
    for (size_t i = 0; i < figures.size(); ++i) {
        // saidWhen is not looked at here, so a figure the text leaves out for that reason still
        // has its key in the log.
        if (!FigureSaid(figures[i], summary.severalObjects)) continue;
        line += std::string(",\"") + figures[i].name + "\":" +
                (figures[i].time ? Thousandths(summary.values[i], 1000)
                                 : std::to_string(summary.values[i]));
    }
    // With a single object the key is missing altogether.
    if (summary.severalObjects) line += ",\"objects\":" + ObjectsJson(summary.objects);
    line += ",\"status\":" + std::to_string(summary.status);
    // An empty name means that no signal was recorded, written as null and not as an empty string.
    line += ",\"signal\":" +
            (summary.signal.empty() ? std::string("null") : JsonString(summary.signal));
    return line + "}";
}

std::string SignalName(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        case SIGPIPE:
            return "SIGPIPE";
        case SIGHUP:
            return "SIGHUP";
        default:
            // Other numbers stay readable in the log: 9 gives "signal 9".
            return "signal " + std::to_string(signal);
    }
}

}  // namespace follow
