/*
 * Defines the table of figures and how each is counted, and joins their words into a line. Whoever
 * counts fills a RunSeen and calls a row's function with it; the values, turned into text, then go
 * to SayFigures beside their rows. Some figures come from the RunSeen, others straight from the
 * host's regions, clock and object list, so they show the moment of the call.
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
    for (const host::LoadedObject& object : host::System::Instance().Objects())
        handled += run.session->Handled(object.oid);
    return handled;
}

// A region the observer holds for a notification it has not answered (one
// that came while the object was stopped) is alive by the protocol, not
// leaked.
int64_t RegionsLeaked(const RunSeen&) {
    const size_t alive = host::RegionsAlive();
    // The sizes are unsigned, so the held count is capped at the alive count: 3 alive and 1 held
    // leaves 2, while 3 alive and 4 held gives 0 and not a huge number.
    return static_cast<int64_t>(alive - std::min(alive, host::RegionsHeldByObservers()));
}

}  // namespace

const std::vector<SummaryFigure>& SummaryFigures() {
    // Built at the first call and kept until the process ends, so pointers to its rows stay valid.
    // A saidWhen must be the exact name of a row, or the lookup in RunSummary aborts. A row that
    // opens a parenthesis relies on the next one to close it, so the two must stay together and
    // share their condition.
    static const std::vector<SummaryFigure> figures = {
        {"framesDelivered", ", frames delivered #", nullptr, false,
         [](const RunSeen& run) { return run.session->Camera().Delivered(); }, nullptr},
        {"handled", ", handled #", nullptr, false, Handled,
         [](const RunSeen& run) { return run.session->Handled(run.object); }},
        {"acknowledged", ", acknowledged #", nullptr, false,
         [](const RunSeen& run) { return run.session->Camera().Acknowledged(); },
         [](const RunSeen& run) { return run.session->Camera().Acknowledged(run.object); }},
        {"filesOnTheMedium", ", files on the medium #", nullptr, false,
         [](const RunSeen& run) { return static_cast<int64_t>(run.files.written); }, nullptr},
        {"filesFromBefore", " (and # from before)", "filesFromBefore", false,
         [](const RunSeen& run) { return static_cast<int64_t>(run.files.fromBefore); }, nullptr},
        {"filesFailed", ", files failed #", nullptr, false,
         [](const RunSeen& run) { return run.outcomes->FailedFiles(); },
         [](const RunSeen& run) { return run.outcomes->FailedFiles(); }},
        {"regionsAlive", ", regions alive #", nullptr, false,
         [](const RunSeen&) { return static_cast<int64_t>(host::RegionsAlive()); }, nullptr},
        {"regionsHeldByTheObserver", " (held by the observer #", "regionsAlive", false,
         [](const RunSeen&) { return static_cast<int64_t>(host::RegionsHeldByObservers()); },
         nullptr},
        {"regionsLeaked", ", leaked #)", "regionsAlive", false, RegionsLeaked, nullptr},
        {"blocksRefused", ", blocks refused #", nullptr, false,
         [](const RunSeen& run) { return run.outcomes->RefusedBlocks(); },
         [](const RunSeen& run) { return run.outcomes->RefusedBlocks(); }},
        {"framesLost", ", frames lost #", nullptr, false,
         [](const RunSeen& run) { return run.session->Camera().Lost(); }, nullptr},
        {"clockMs", ", clock # s", nullptr, true,
         [](const RunSeen&) { return host::Clock::Instance().Now(); }, nullptr},
    };
    return figures;
}

std::string SayFigures(const std::vector<const SummaryFigure*>& figures,
                       const std::vector<std::string>& values) {
    // `values` needs an entry for each figure, in the same order.
    std::string text;
    for (size_t i = 0; i < figures.size(); ++i) {
        const std::string said = figures[i]->said;
        const size_t at = said.find('#');
        // " (and # from before)" with the value 3 becomes " (and 3 from before)". Each wording
        // needs its '#': without it, `at` is npos, at + 1 wraps to 0 and the words would come
        // twice, before and after the value.
        text += said.substr(0, at) + values[i] + said.substr(at + 1);
    }
    // rfind from position 0 only tests whether the text starts with ", "; with no figures the text
    // is empty and stays so.
    return text.substr(text.rfind(", ", 0) == 0 ? 2 : 0);
}

}  // namespace follow
