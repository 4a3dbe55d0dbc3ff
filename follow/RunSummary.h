// The figures that close a run (SummaryFigures.h), the summary line that
// says them, and the frame log's last line, which gives them as JSON with
// how the run ended:
//
// {"vedrolux":"summary","framesDelivered":8,"handled":8,"acknowledged":8,
//  "filesOnTheMedium":14,"filesFromBefore":0,"filesFailed":0,
//  "regionsAlive":0,"regionsHeldByTheObserver":0,"regionsLeaked":0,
//  "blocksRefused":0,"framesLost":40,"clockMs":1601.000,"status":0,
//  "signal":null}
//
// "signal" names the signal that ended the run ("SIGINT"), null when none
// did; "status" is the runner's exit status.
#ifndef VEDROLUX_FOLLOW_RUNSUMMARY_H
#define VEDROLUX_FOLLOW_RUNSUMMARY_H

#include <cstdint>
#include <string>
#include <vector>

namespace follow {

struct RunSummary {
    // Every figure 0.
    RunSummary();
    // The figure of that name in SummaryFigures(); a name no row has is the
    // caller's mistake and ends the process.
    int64_t Of(const char* name) const;
    void Set(const char* name, int64_t value);

    // Each figure's value, in the order of SummaryFigures().
    std::vector<int64_t> values;
    int status = 0;
    // "SIGINT", "SIGTERM"...; empty: no signal ended the run.
    std::string signal;
};

// What the summary line says after the tool's name: "frames delivered 8,
// handled 8, ..., clock 1.601 s".
std::string SummaryText(const RunSummary& summary);

// The summary object, without the line end.
std::string SummaryLogLine(const RunSummary& summary);

// "SIGINT" for SIGINT and the other signals a run may end by; "signal N"
// for any other.
std::string SignalName(int signal);

}  // namespace follow

#endif
