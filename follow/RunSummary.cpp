/*
 * Holds a run's figures and writes them out as the spoken summary line and as the frame log's JSON
 * line. Values carry no names of their own: position i belongs to row i of SummaryFigures(), and
 * Of and Set find the position by name.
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
    // 1601000 with a unit of 1000000 gives 1 and 1601 % 1000 = 601, so "1.601"; with a unit of
    // 1000 it gives "1601.000". Digits beyond the third are cut, not rounded. A unit below 1000
    // would divide by zero.
    std::snprintf(text, sizeof text, "%lld.%03lld", static_cast<long long>(time / unit),
                  static_cast<long long>(time / (unit / 1000) % 1000));
    return text;
}

}  // namespace

RunSummary::RunSummary() : values(SummaryFigures().size(), 0) {}

int64_t RunSummary::Of(const char* name) const { return values[IndexOf(name)]; }

void RunSummary::Set(const char* name, int64_t value) { values[IndexOf(name)] = value; }

std::string SummaryText(const RunSummary& summary) {
    const std::vector<SummaryFigure>& figures = SummaryFigures();
    std::vector<const SummaryFigure*> said;
    std::vector<std::string> values;
    for (size_t i = 0; i < figures.size(); ++i) {
        // With no region alive, the held and leaked figures are both left out, so the parenthesis
        // one opens and the other closes goes as a whole.
        if (figures[i].saidWhen != nullptr && summary.Of(figures[i].saidWhen) == 0) continue;
        said.push_back(&figures[i]);
        values.push_back(figures[i].time ? Thousandths(summary.values[i], 1000000)
                                         : std::to_string(summary.values[i]));
    }
    return SayFigures(said, values);
}

std::string SummaryLogLine(const RunSummary& summary) {
    const std::vector<SummaryFigure>& figures = SummaryFigures();
    std::string line = "{\"vedrolux\":\"summary\"";
    // Unlike the spoken line, this ignores saidWhen, so the log has every figure even at 0.
    for (size_t i = 0; i < figures.size(); ++i)
        line += std::string(",\"") + figures[i].name + "\":" +
                (figures[i].time ? Thousandths(summary.values[i], 1000)
                                 : std::to_string(summary.values[i]));
    line += ",\"status\":" + std::to_string(summary.status);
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
            return "signal " + std::to_string(signal);
    }
}

}  // namespace follow
