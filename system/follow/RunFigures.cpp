/*
 * Registers listeners with the system, then turns what they counted into a RunSummary. Listen adds
 * one ObjectOutcomes for the whole run and one OutcomesOf per loaded object, and has to come
 * before the events that are to be counted. Count fills the run's figures from the first and calls
 * OfObject for each object that has a listener. The destructor takes the listeners out again.
 */
#include "follow/RunFigures.h"

#include "follow/MediumFiles.h"
#include "follow/SummaryFigures.h"
#include "host/Outcomes.h"
#include "host/System.h"

namespace follow {

// The system holds plain pointers to these members, so they are removed before they are destroyed.
// The system must therefore outlive this object once Listen has been called.
RunFigures::~RunFigures() {
    if (listening_ == nullptr) return;
    listening_->Outcomes().Remove(&outcomes_);
    for (const auto& of : outcomesOf_) listening_->Outcomes().Remove(of.get());
}

void RunFigures::Listen(host::System& system) {
    system.Outcomes().Add(&outcomes_);
    for (const host::LoadedObject& object : system.Objects()) {
        // Each listener is allocated on its own, so its address stays the same when the vector
        // grows.
        outcomesOf_.emplace_back(new OutcomesOf(object.oid));
        system.Outcomes().Add(outcomesOf_.back().get());
    }
    listening_ = &system;
}

RunSummary RunFigures::Count(rig::Machine* session, const std::string& medium) const {
    // The undefined id stands for the run as a whole; OfObject passes a real one.
    const RunSeen run{session, &outcomes_, CountMediumFiles(medium, outcomes_.FilesOpened()),
                      OBJECT_ID_UNDEF};
    RunSummary summary;
    const std::vector<SummaryFigure>& figures = SummaryFigures();
    // Values and figures share their index, which is how RunSummary later finds a value by name.
    for (size_t i = 0; i < figures.size(); ++i) summary.values[i] = figures[i].count(run);
    const host::System& system = session->System();
    summary.severalObjects = system.Objects().size() > 1;
    // The summary keeps the system's order of objects. One loaded after Listen has no listener and
    // gets no entry.
    for (const host::LoadedObject& object : system.Objects())
        for (const auto& of : outcomesOf_)
            if (of->Object() == object.oid)
                summary.objects.push_back(OfObject(session, object, *of));
    return summary;
}

// Counted for the object alone: the camera's frames by the session and the
// camera, another subject's notifications by what the system delivered.
ObjectFigures RunFigures::OfObject(rig::Machine* session, const host::LoadedObject& object,
                                   const OutcomesOf& outcomes) const {
    const RunSeen run{session, &outcomes, MediumFileCount(), object.oid};
    ObjectFigures figures;
    figures.name = object.name;
    for (const SummaryFigure& figure : SummaryFigures()) {
        // A figure without this function is counted for the run only.
        if (figure.countOfObject == nullptr) continue;
        const int64_t value = figure.countOfObject(run);
        const std::string name = figure.name;
        if (name == "handled") figures.handled = value;
        if (name == "acknowledged") figures.acknowledged = value;
        if (name == "filesFailed") figures.filesFailed = value;
        if (name == "blocksRefused") figures.blocksRefused = value;
    }
    figures.missedWhileBusy = session->Camera().MissedWhileBusy(object.oid);
    for (const rig::ObservedSubject& subject : session->Observed(object.oid)) {
        if (subject.handled > 0) figures.handledFrom.emplace_back(subject.name, subject.handled);
        // The camera's share is already in the figures set above, so only other subjects are
        // added: 12 camera frames and 5 notifications from another object make 17. The additions
        // must follow the loop, whose assignments would overwrite them.
        if (!subject.camera) {
            figures.fromObjects = figures.fromObjects || subject.handled > 0;
            figures.handled += subject.handled;
            figures.acknowledged += subject.acknowledged;
        }
        if (subject.unanswered)
            figures.unanswered.push_back(
                Unanswered{subject.name, std::string(subject.camera ? "frame " : "notification ") +
                                             std::to_string(subject.unansweredAfter)});
    }
    return figures;
}

}  // namespace follow
