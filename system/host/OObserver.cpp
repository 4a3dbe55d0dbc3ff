// The observer's side of the ready/notify protocol.
#include "platform/OObserver.h"

#include <set>
#include <vector>

#include "host/Message.h"
#include "host/Regions.h"
#include "host/System.h"

// What the observer knows of its connections: its own identity and one link for each subject, with
// the regions received from that subject.
struct OObserver::State {
    struct Link {
        SubjectID subject;
        Selector connectSelector;
        std::vector<RCRegion*> held;  // released when readiness next goes to the subject

        // Each entry in `held` stands for one reference, so a region received twice is listed
        // twice and loses two.
        void Release() {
            for (RCRegion* region : held) region->RemoveReference();
            held.clear();
        }
    };
    // The selector stays -1 until SetNotify, and ConnectHandler refuses connections while it is
    // negative.
    ObserverID id{OBJECT_ID_UNDEF, -1};
    std::vector<Link> subjects;

    // The pointer is good only until `subjects` gains or loses a link.
    Link* Find(const SubjectID& subject) {
        for (Link& link : subjects) {
            if (link.subject == subject) return &link;
        }
        return nullptr;
    }
};

namespace {

// Every observer alive, for the account of the regions they hold: of the
// process, not of a system, as an object linked into a program builds its
// observers before main, before any system is made.
std::set<const OObserver::State*>& Observers() {
    // Built on first use, inside the first observer's constructor, so it is ready however early
    // that runs.
    static std::set<const OObserver::State*> observers;
    return observers;
}

}  // namespace

// Counts distinct regions: one held by two observers, or twice by one link, counts once.
size_t host::RegionsHeldByObservers() {
    std::set<const RCRegion*> held;
    for (const OObserver::State* state : Observers())
        for (const OObserver::State::Link& link : state->subjects)
            held.insert(link.held.begin(), link.held.end());
    return held.size();
}

OObserver::OObserver() : state_(new State) { Observers().insert(state_); }

OObserver::~OObserver() {
    // Taken out before the state is deleted, or RegionsHeldByObservers would follow a dangling
    // pointer.
    Observers().erase(state_);
    for (State::Link& link : state_->subjects) link.Release();
    delete state_;
}

OStatus OObserver::SetNotify(const ServiceEntry& entry) {
    // Connected subjects were given the present identity, so it may not change under them.
    if (!state_->subjects.empty()) return oALREADY_CONNECTED;
    state_->id = ObserverID{entry.oid, entry.selector};
    return oSUCCESS;
}

ObserverID OObserver::GetID() const { return state_->id; }

// Handles both connect and disconnect requests. `status` is the caller's verdict on the request: a
// link is made only when it is oSUCCESS, and a host object that asked is told the outcome either
// way.
OStatus OObserver::ConnectHandler(const void* message, OStatus status) {
    host::MessageReader reader(message);
    if (reader.Kind() != host::MESSAGE_CONNECT && reader.Kind() != host::MESSAGE_DISCONNECT) {
        host::LogWrongKind("OObserver::ConnectHandler()", reader.Kind(),
                           "a connect or disconnect request");
        return oFAIL;
    }
    int32_t oid, readySelector, index;
    if (!reader.Payload(0, &oid) || !reader.Payload(1, &readySelector) ||
        !reader.Payload(2, &index)) {
        return oFAIL;
    }
    SubjectID subject{oid, readySelector};
    // Disconnecting gives back the regions held from that subject first, as the link is the only
    // record of them. An unknown subject also gives oSUCCESS, and no answer is posted.
    if (reader.Kind() == host::MESSAGE_DISCONNECT) {
        auto& links = state_->subjects;
        for (auto it = links.begin(); it != links.end(); ++it) {
            if (it->subject == subject) {
                it->Release();
                links.erase(it);
                break;
            }
        }
        return oSUCCESS;
    }
    // Notifications would have nowhere to go.
    if (state_->id.selector < 0) status = oFAIL;
    // A repeated connect adds no second link but is still answered with success.
    if (status == oSUCCESS && state_->Find(subject) == nullptr) {
        // The selector this request arrived on is kept because SendReady sends it back, and the
        // subject finds its own link by it.
        state_->subjects.push_back(State::Link{subject, reader.TargetSelector(), {}});
    }
    host::System& system = host::Current();
    if (system.IsHostObject(reader.Sender())) {
        system.Post(reader.Sender(), host::MessageBuilder(0, host::MESSAGE_ANSWER, state_->id.oid)
                                         .Word(status)
                                         .Word(host::ANSWER_FROM_OBSERVER)
                                         .Word(index)
                                         .Word(state_->id.selector)
                                         .Take());
    }
    return status;
}

OStatus OObserver::NotifyHandler(const void* message, NotifyEvent* event) {
    host::MessageReader reader(message);
    int32_t readySelector, count;
    if (reader.Kind() != host::MESSAGE_NOTIFY) {
        host::LogWrongKind("OObserver::NotifyHandler()", reader.Kind(), "a notification");
        return oFAIL;
    }
    if (!reader.Payload(0, &readySelector) || !reader.Payload(1, &count)) {
        return oFAIL;
    }
    event->senderId = SubjectID{reader.Sender(), readySelector};
    State::Link* link = state_->Find(event->senderId);
    // An unknown sender or a count out of range makes the event unreadable, but the loop still
    // runs to account for the references.
    bool readable = link != nullptr && count >= 0 && count <= NOTIFY_MAX_ITEMS;
    // Every region the message names is held (or, from an unknown sender,
    // released at once) whether or not the event can take it.
    for (int32_t i = 0; i < count; ++i) {
        int32_t id, offset;
        // Two words per item after the first two: item 0 is at words 2 and 3, item 1 at 4 and 5. A
        // missing word means the message has ended, which also stops a count that is too large.
        const bool named = reader.Payload(2 + 2 * i, &id) && reader.Payload(3 + 2 * i, &offset);
        RCRegion* region = named ? host::FindRegion(id) : nullptr;
        if (region == nullptr) {
            readable = false;
            if (!named) break;
            continue;
        }
        // An item that would start past its region's end has nothing to read.
        if (offset < 0 || static_cast<size_t>(offset) > region->Size()) readable = false;
        // Notify already added a reference for this observer, so the link takes that one over
        // without adding another.
        if (link != nullptr) {
            link->held.push_back(region);
        } else {
            region->RemoveReference();
        }
        if (i < NOTIFY_MAX_ITEMS) {
            event->items[i] = region;
            event->itemOffsets[i] = offset < 0 ? 0 : static_cast<size_t>(offset);
        }
    }
    // With a count of 0, RCData gives null for every index, which hides the pointers already
    // stored in `items`.
    event->itemCount = readable ? count : 0;
    return readable ? oSUCCESS : oFAIL;
}

OStatus OObserver::SendReady(int32_t code, const SubjectID& sender) {
    State::Link* link = state_->Find(sender);
    if (link == nullptr) return oFAIL;
    // The regions are let go whatever the code, READY_OFF included, and before the subject is
    // told.
    link->Release();
    host::Current().Post(sender.oid,
                                  host::MessageBuilder(sender.selector, code, state_->id.oid)
                                      .Word(state_->id.selector)
                                      .Word(link->connectSelector)
                                      .Take());
    return oSUCCESS;
}

OStatus OObserver::SendReadyToAll(int32_t code) {
    if (state_->subjects.empty()) return oNOT_CONNECTED;
    for (State::Link& link : state_->subjects) SendReady(code, link.subject);
    return oSUCCESS;
}
