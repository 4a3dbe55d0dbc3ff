// The figures of a run's summary, one table: each figure's name in the
// frame log, how the summary line says it, how it is counted from what the
// run saw, and whether each object's line gives it too. The summary line,
// the frame log's last line and the lines of each object are made from it,
// in its order; a new figure is a row of SummaryFigures.cpp.
#ifndef VEDROLUX_FOLLOW_SUMMARYFIGURES_H
#define VEDROLUX_FOLLOW_SUMMARYFIGURES_H

#include <cstdint>
#include <string>
#include <vector>

#include "follow/MediumFiles.h"
#include "follow/ObjectOutcomes.h"
#include "platform/Types.h"
#include "rig/Machine.h"

namespace follow {

// What a run's figures are counted from once it is over.
struct RunSeen {
    // The camera's and each object's counts.
    rig::Machine* session;
    // What the system told of every object (ObjectOutcomes), or of the one
    // object a line is about.
    const ObjectOutcomes* outcomes;
    // The data directory's files, those this run wrote and those from
    // before; none counted for an object's line.
    MediumFileCount files;
    // The object a line is about.
    ObjectId object;
};

// Which runs' summary says a figure: with several objects the summary's
// own figures are the camera's and the medium's, and what each object did
// is said on its own line only.
enum FigureScope { FIGURE_ALWAYS, FIGURE_ONE_OBJECT, FIGURE_SEVERAL_OBJECTS };

struct SummaryFigure {
    // Its name in the frame log's summary object: "framesDelivered".
    const char* name;
    // What the summary line says of it, '#' standing for the value, with
    // what joins it to the figure before: ", frames delivered #" for a
    // figure of its own, " (and # from before)" for one that says more of
    // the figure before it.
    const char* said;
    // Said only when the figure of this name is not 0; null: always.
    const char* saidWhen;
    // Microseconds, said as seconds with three decimals and given in the
    // frame log as milliseconds with three; otherwise a whole number.
    bool time;
    int64_t (*count)(const RunSeen& run);
    // Of the one object `run.object`, for that object's line, which says
    // it always and as a whole number; null when the figure is the run's
    // alone.
    int64_t (*countOfObject)(const RunSeen& run);
    FigureScope scope;
};

// Every figure, in the order the summary line says them and the frame log
// gives them.
const std::vector<SummaryFigure>& SummaryFigures();

// Whether the summary of a run of one object, or of several, says it.
bool FigureSaid(const SummaryFigure& figure, bool severalObjects);

// The figures' words one after another, each with its value in place of
// '#', the first figure's joining ", " left out: "frames delivered 8,
// handled 8 (...)".
std::string SayFigures(const std::vector<const SummaryFigure*>& figures,
                       const std::vector<std::string>& values);

}  // namespace follow

#endif
