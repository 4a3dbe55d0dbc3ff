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
// did; "status" is the runner's exit status. With several objects the
// figures of one object ("handled", "acknowledged", "filesFailed",
// "blocksRefused") give way to "framesCaptured" at the front and to
// "objects" before "status": each object's own figures,
//
//  "objects":[{"name":"vedrolux","handled":8,
//   "handledFrom":{"FbkImageSensor.Image.OFbkImageVectorData.S":8},
//   "acknowledged":8,"missedWhileBusy":105,"filesFailed":0,
//   "blocksRefused":0,"unanswered":[]},...]
//
// "unanswered" lists the subjects whose last notification the object had
// not answered by the end: {"subject":"...","after":"frame 1"}.
#ifndef VEDROLUX_FOLLOW_RUNSUMMARY_H
#define VEDROLUX_FOLLOW_RUNSUMMARY_H

#include <cstdint>
#include <string>
#include <vector>

namespace follow {

// A subject whose last notification an object did not answer.
struct Unanswered {
    std::string subject;
    // "frame K", the camera's frame number, or "notification N" of any
    // other subject, counted from 1.
    std::string after;
};

// What one object did, as the system saw it.
struct ObjectFigures {
    std::string name;
    // Notifications handled (delivered while it was started): in all, and
    // from each subject, in the order of the first of each.
    int64_t handled = 0;
    std::vector<std::pair<std::string, int64_t>> handledFrom;
    // Some came from a subject other than the camera.
    bool fromObjects = false;
    // Readiness sent back for one.
    int64_t acknowledged = 0;
    // Camera frames captured while it was busy with one before.
    int64_t missedWhileBusy = 0;
    int64_t filesFailed = 0;
    int64_t blocksRefused = 0;
    std::vector<Unanswered> unanswered;
};

struct RunSummary {
    // Every figure 0.
    RunSummary();
    // The figure of that name in SummaryFigures(); a name no row has is the
    // caller's mistake and ends the process.
    int64_t Of(const char* name) const;
    void Set(const char* name, int64_t value);

    // Each figure's value, in the order of SummaryFigures().
    std::vector<int64_t> values;
    // The run loaded more than one object: the summary's figures are the
    // camera's and the medium's, and `objects` says what each did.
    bool severalObjects = false;
    // In load order, when the runner named its objects.
    std::vector<ObjectFigures> objects;
    int status = 0;
    // "SIGINT", "SIGTERM"...; empty: no signal ended the run.
    std::string signal;
};

// What the summary line says after the tool's name: "frames delivered 8,
// handled 8, ..., clock 1.601 s".
std::string SummaryText(const RunSummary& summary);

// The summary object, without the line end.
std::string SummaryLogLine(const RunSummary& summary);

// Each object's line, after the tool's name: "vedrolux: handled 8,
// acknowledged 8, files failed 0, blocks refused 0"; with several objects
// ", missed while busy N" after acknowledged, and after handled the count
// from each subject when one is another object's:
// "handled 8 (8 from ticker.Tick.Data.S)".
std::vector<std::string> ObjectLines(const RunSummary& summary);

// One line for each subject whose last notification an object did not
// answer: "silent: did not answer FbkImageSensor.Image.OFbkImageVectorData.S
// after frame 1".
std::vector<std::string> UnansweredLines(const RunSummary& summary);

// "SIGINT" for SIGINT and the other signals a run may end by; "signal N"
// for any other.
std::string SignalName(int signal);

}  // namespace follow

#endif
