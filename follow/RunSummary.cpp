#include "follow/RunSummary.h"

#include <csignal>
#include <cstdio>

#include "follow/FrameLog.h"

namespace follow {

namespace {

std::string Field(const char* name, int64_t value) {
    return std::string(",\"") + name + "\":" + std::to_string(value);
}

}  // namespace

std::string SummaryLogLine(const RunSummary& summary) {
    std::string line = "{\"vedrolux\":\"summary\"";
    line += Field("framesDelivered", summary.delivered);
    line += Field("handled", summary.handled);
    line += Field("acknowledged", summary.acknowledged);
    line += Field("filesOnTheMedium", summary.filesOnMedium);
    line += Field("filesFromBefore", summary.filesFromBefore);
    line += Field("filesFailed", summary.filesFailed);
    line += Field("regionsAlive", summary.regionsAlive);
    line += Field("regionsHeldByTheObserver", summary.regionsHeld);
    line += Field("regionsLeaked", summary.regionsLeaked);
    line += Field("blocksRefused", summary.blocksRefused);
    line += Field("framesLost", summary.framesLost);
    // Milliseconds with three decimals, as the frame lines give their times.
    char clock[32];
    std::snprintf(clock, sizeof clock, "%lld.%03lld", static_cast<long long>(summary.clock / 1000),
                  static_cast<long long>(summary.clock % 1000));
    line += std::string(",\"clockMs\":") + clock;
    line += Field("status", summary.status);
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
