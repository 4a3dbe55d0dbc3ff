/*
 * Holds the table that ties each summary figure to its wording, its condition and the functions
 * that count it, together with the two helpers that choose and word the rows. The counters are
 * plain function pointers, so a row keeps no state: everything it reads comes from the RunSeen it
 * is handed or from the host's region counts. SayFigures does no counting; it takes values already
 * turned into text.
 */
#include "follow/SummaryFigures.h"

#include <algorithm>

#include "host/Clock.h"
#include "host/Regions.h"
#include "host/System.h"
#include "rig/EmulatedCamera.h"

namespace follow {

namespace {

int64_t Handled(const RunSeen& run) {
    // Over every object: each handles the frames it is sent while started.
    int64_t handled = 0;
    for (const host::LoadedObject& object : run.session->System().Objects())
        handled += run.session->Handled(object.oid);
    return handled;
}

// A region the observer holds for a notification it has not answered (one
// that came while the object was stopped) is alive by the protocol, not
// leaked.
int64_t RegionsLeaked(const RunSeen&) {
    const size_t alive = host::RegionsAlive();
    // Both counts are unsigned, so the min keeps the subtraction from wrapping: 5 alive and 2 held
    // give 3 leaked, while 2 alive and 3 held give 0.
    return static_cast<int64_t>(alive - std::min(alive, host::RegionsHeldByObservers()));
}

}  // namespace

const std::vector<SummaryFigure>& SummaryFigures() {
    // Row order matters beyond the reading order. The bracket opened by "regionsHeldByTheObserver"
    // is closed by "regionsLeaked", so the two must stay adjacent and share one saidWhen, or the
    // line would show half a bracket. The rows whose two counters are alike still differ in
    // result, through the outcomes that the RunSeen carries.
    static const std::vector<SummaryFigure> figures = {
        {"framesCaptured", ", frames captured #", nullptr, false,
         [](const RunSeen& run) { return run.session->Camera().Captured(); }, nullptr,
         FIGURE_SEVERAL_OBJECTS},
        {"framesDelivered", ", frames delivered #", nullptr, false,
         [](const RunSeen& run) { return run.session->Camera().Delivered(); }, nullptr,
         FIGURE_ALWAYS},
        {"handled", ", handled #", nullptr, false, Handled,
         [](const RunSeen& run) { return run.session->Handled(run.object); }, FIGURE_ONE_OBJECT},
        {"acknowledged", ", acknowledged #", nullptr, false,
         [](const RunSeen& run) { return run.session->Camera().Acknowledged(); },
         [](const RunSeen& run) { return run.session->Camera().Acknowledged(run.object); },
         FIGURE_ONE_OBJECT},
        {"filesOnTheMedium", ", files on the medium #", nullptr, false,
         [](const RunSeen& run) { return static_cast<int64_t>(run.files.written); }, nullptr,
         FIGURE_ALWAYS},
        {"filesFromBefore", " (and # from before)", "filesFromBefore", false,
         [](const RunSeen& run) { return static_cast<int64_t>(run.files.fromBefore); }, nullptr,
         FIGURE_ALWAYS},
        {"filesFailed", ", files failed #", nullptr, false,
         [](const RunSeen& run) { return run.outcomes->FailedFiles(); },
         [](const RunSeen& run) { return run.outcomes->FailedFiles(); }, FIGURE_ONE_OBJECT},
        {"regionsAlive", ", regions alive #", nullptr, false,
         [](const RunSeen&) { return static_cast<int64_t>(host::RegionsAlive()); }, nullptr,
         FIGURE_ALWAYS},
        {"regionsHeldByTheObserver", " (held by the observer #", "regionsAlive", false,
         [](const RunSeen&) { return static_cast<int64_t>(host::RegionsHeldByObservers()); },
         nullptr, FIGURE_ALWAYS},
        {"regionsLeaked", ", leaked #)", "regionsAlive", false, RegionsLeaked, nullptr,
         FIGURE_ALWAYS},
        {"blocksRefused", ", blocks refused #", nullptr, false,
         [](const RunSeen& run) { return run.outcomes->RefusedBlocks(); },
         [](const RunSeen& run) { return run.outcomes->RefusedBlocks(); }, FIGURE_ONE_OBJECT},
        {"framesLost", ", frames lost #", nullptr, false,
         [](const RunSeen& run) { return run.session->Camera().Lost(); }, nullptr, FIGURE_ALWAYS},
        {"clockMs", ", clock # s", nullptr, true,
         [](const RunSeen& run) { return run.session->System().Clock().Now(); }, nullptr,
         FIGURE_ALWAYS},
    };
    return figures;
}

bool FigureSaid(const SummaryFigure& figure, bool severalObjects) {
    // For the two scopes that depend on the run, the comparison yields true for
    // FIGURE_SEVERAL_OBJECTS with several objects and for FIGURE_ONE_OBJECT with one.
    return figure.scope == FIGURE_ALWAYS ||
           (figure.scope == FIGURE_SEVERAL_OBJECTS) == severalObjects;
}

// The two vectors run in parallel: values[i] belongs to figures[i], so values must be at least as
// long.
std::string SayFigures(const std::vector<const SummaryFigure*>& figures,
                       const std::vector<std::string>& values) {
    std::string text;
    for (size_t i = 0; i < figures.size(); ++i) {
        const std::string said = figures[i]->said;
        const size_t at = said.find('#');
        // Each wording needs a '#': without one, `at` is npos, at + 1 wraps to 0 and the whole
        // wording would appear twice around the value.
        text += said.substr(0, at) + values[i] + said.substr(at + 1);
    }
    return text.substr(text.rfind(", ", 0) == 0 ? 2 : 0);
}

}  // namespace follow
