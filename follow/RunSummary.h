// The figures that close a run, as the runner's summary line says them, and
// the frame log's last line, which says them as JSON with how the run ended:
//
// {"vedrolux":"summary","framesDelivered":8,"handled":8,"acknowledged":8,
//  "filesOnTheMedium":14,"filesFailed":0,"regionsAlive":0,
//  "regionsHeldByTheObserver":0,"regionsLeaked":0,"blocksRefused":0,
//  "framesLost":40,"clockMs":1601.000,"status":0,"signal":null}
//
// "signal" names the signal that ended the run ("SIGINT"), null when none
// did; "status" is the runner's exit status.
#ifndef VEDROLUX_FOLLOW_RUNSUMMARY_H
#define VEDROLUX_FOLLOW_RUNSUMMARY_H

#include <cstdint>
#include <string>

namespace follow {

struct RunSummary {
    int64_t delivered = 0;
    int64_t handled = 0;
    int64_t acknowledged = 0;
    // The files on the medium this run wrote, and those found from before.
    int64_t filesOnMedium = 0;
    int64_t filesFromBefore = 0;
    int64_t filesFailed = 0;
    int64_t regionsAlive = 0;
    int64_t regionsHeld = 0;
    int64_t regionsLeaked = 0;
    int64_t blocksRefused = 0;
    int64_t framesLost = 0;
    // The clock at the end, in microseconds.
    int64_t clock = 0;
    int status = 0;
    // "SIGINT", "SIGTERM"...; empty: no signal ended the run.
    std::string signal;
};

// The summary object, without the line end.
std::string SummaryLogLine(const RunSummary& summary);

// "SIGINT" for SIGINT and the other signals a run may end by; "signal N"
// for any other.
std::string SignalName(int signal);

}  // namespace follow

#endif
