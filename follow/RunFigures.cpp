/*
 * Ties the outcome collectors to the host system and turns what they gathered into figures. Listen
 * registers one collector for the whole run and one for each loaded object; Count and EachObject
 * read them afterwards through the rows of SummaryFigures(). The system is given plain pointers to
 * collectors this class owns, so the destructor takes them back before the members go.
 */
#include "follow/RunFigures.h"

#include "follow/MediumFiles.h"
#include "follow/SummaryFigures.h"
#include "host/Outcomes.h"
#include "host/System.h"

namespace follow {

RunFigures::~RunFigures() {
    if (!listening_) return;
    host::RemoveOutcomeListener(&outcomes_);
    for (const auto& of : outcomesOf_) host::RemoveOutcomeListener(of.get());
}

void RunFigures::Listen() {
    host::AddOutcomeListener(&outcomes_);
    for (const host::LoadedObject& object : host::System::Instance().Objects()) {
        // Held by unique_ptr so that a collector keeps its address when the vector grows; the
        // system was given that address.
        outcomesOf_.emplace_back(new OutcomesOf(object.oid));
        host::AddOutcomeListener(outcomesOf_.back().get());
    }
    listening_ = true;
}

RunSummary RunFigures::Count(rig::Session* session, const std::string& medium) const {
    const RunSeen run{session, &outcomes_, CountMediumFiles(medium, outcomes_.FilesOpened()),
                      OBJECT_ID_UNDEF};
    RunSummary summary;
    const std::vector<SummaryFigure>& figures = SummaryFigures();
    // The RunSummary constructor sized `values` from the same table, so index i is the same figure
    // in both.
    for (size_t i = 0; i < figures.size(); ++i) summary.values[i] = figures[i].count(run);
    return summary;
}

std::vector<std::string> RunFigures::EachObject(rig::Session* session) const {
    std::vector<std::string> lines;
    for (const host::LoadedObject& object : host::System::Instance().Objects()) {
        const OutcomesOf* outcomes = nullptr;
        for (const auto& of : outcomesOf_)
            if (of->Object() == object.oid) outcomes = of.get();
        // An object loaded after Listen has no collector and gets no line.
        if (outcomes == nullptr) continue;
        const RunSeen run{session, outcomes, MediumFileCount(), object.oid};
        std::vector<const SummaryFigure*> said;
        std::vector<std::string> values;
        for (const SummaryFigure& figure : SummaryFigures()) {
            if (figure.countOfObject == nullptr) continue;
            said.push_back(&figure);
            values.push_back(std::to_string(figure.countOfObject(run)));
        }
        lines.push_back(object.name + ": " + SayFigures(said, values));
    }
    return lines;
}

}  // namespace follow
