// The subject's side of the ready/notify protocol.
#include "platform/OSubject.h"

#include <algorithm>
#include <vector>

#include "host/Message.h"
#include "host/Regions.h"
#include "host/System.h"

// The subject's identity, its links to observers, and the items waiting for the next notification.
struct OSubject::State {
    struct Link {
        ObjectId oid;
        Selector connectSelector;
        Selector notifySelector;  // told once the observer accepted, and by its ready messages
        // Set by a READY_ON message and cleared by READY_OFF or by a notification sent.
        bool ready;
    };
    SubjectID id{OBJECT_ID_UNDEF, -1};
    std::vector<Link> observers;
    // Data set for the next notification: a region and where the item
    // starts in it.
    struct Item {
        RCRegion* region;
        size_t offset;
    };
    // Each entry owns one reference, taken in SetData and dropped in ClearAllBuffers.
    std::vector<Item> data;

    // Both values make up the key, so one object can be linked several times through different
    // selectors.
    Link* Find(ObjectId oid, Selector connectSelector) {
        for (Link& link : observers) {
            if (link.oid == oid && link.connectSelector == connectSelector) return &link;
        }
        return nullptr;
    }
};

OSubject::OSubject() : state_(new State) {}

OSubject::~OSubject() {
    // Gives back the references of data that was set but not yet notified.
    ClearAllBuffers();
    delete state_;
}

OStatus OSubject::SetReadyEntry(const ServiceEntry& entry) {
    if (!state_->observers.empty()) return oALREADY_CONNECTED;
    state_->id = SubjectID{entry.oid, entry.selector};
    return oSUCCESS;
}

SubjectID OSubject::GetID() const { return state_->id; }

// Handles three kinds of message. A connect adds a link, a later MESSAGE_CONNECTED tells that link
// where its notifications go, and a disconnect removes it. `status` is the caller's verdict and
// matters only for a connect.
OStatus OSubject::ControlHandler(const void* message, OStatus status) {
    host::MessageReader reader(message);
    if (reader.Kind() != host::MESSAGE_CONNECT && reader.Kind() != host::MESSAGE_DISCONNECT &&
        reader.Kind() != host::MESSAGE_CONNECTED) {
        host::LogWrongKind("OSubject::ControlHandler()", reader.Kind(),
                           "a connect or disconnect request");
        return oFAIL;
    }
    int32_t oid, connectSelector, index;
    if (!reader.Payload(0, &oid) || !reader.Payload(1, &connectSelector) ||
        !reader.Payload(2, &index)) {
        return oFAIL;
    }
    if (reader.Kind() == host::MESSAGE_CONNECTED) {
        int32_t notifySelector;
        State::Link* link = state_->Find(oid, connectSelector);
        // The fourth word is carried by this kind alone, so it is read only here.
        if (link == nullptr || !reader.Payload(3, &notifySelector)) return oFAIL;
        link->notifySelector = notifySelector;
        return oSUCCESS;
    }
    if (reader.Kind() == host::MESSAGE_DISCONNECT) {
        auto& links = state_->observers;
        // No match is no error: disconnecting an unknown observer also gives oSUCCESS.
        links.erase(std::remove_if(links.begin(), links.end(),
                                   [&](const State::Link& link) {
                                       return link.oid == oid &&
                                              link.connectSelector == connectSelector;
                                   }),
                    links.end());
        return oSUCCESS;
    }
    if (status == oSUCCESS && state_->Find(oid, connectSelector) == nullptr) {
        // The new link has no notify selector and is not ready. Notify passes over it until the
        // selector arrives, even when asked to reach all observers.
        state_->observers.push_back(State::Link{oid, connectSelector, -1, false});
    }
    host::System& system = host::Current();
    if (system.IsHostObject(reader.Sender())) {
        system.Post(reader.Sender(), host::MessageBuilder(0, host::MESSAGE_ANSWER, state_->id.oid)
                                         .Word(status)
                                         .Word(host::ANSWER_FROM_SUBJECT)
                                         .Word(index)
                                         .Word(state_->id.selector)
                                         .Take());
    }
    return status;
}

OStatus OSubject::ReadyHandler(const void* message) {
    host::MessageReader reader(message);
    if (reader.Kind() != READY_ON && reader.Kind() != READY_OFF) {
        host::LogWrongKind("OSubject::ReadyHandler()", reader.Kind(), "READY_ON or READY_OFF");
        return oFAIL;
    }
    int32_t notifySelector, connectSelector;
    if (!reader.Payload(0, &notifySelector) || !reader.Payload(1, &connectSelector)) return oFAIL;
    // The sender and the connect selector it returns identify the link, as ConnectHandler on the
    // observer's side kept that selector for this purpose.
    State::Link* link = state_->Find(reader.Sender(), connectSelector);
    if (link == nullptr) return oFAIL;
    // Ready messages carry the selector as well, so a link becomes usable even if
    // MESSAGE_CONNECTED has not been handled yet.
    link->notifySelector = notifySelector;
    link->ready = reader.Kind() == READY_ON;
    return oSUCCESS;
}

namespace {

std::vector<ObjectId>& Notified() { return host::Current().Regions().notified; }

}  // namespace

// Applies to the next SetData call in the current system, whichever subject makes it.
void host::SetNextItemOffset(size_t offset) { host::Current().Regions().nextItemOffset = offset; }

const std::vector<ObjectId>& host::LastNotified() { return Notified(); }

OStatus OSubject::SetData(RCRegion* region) {
    host::RegionTable& regions = host::Current().Regions();
    const size_t offset = regions.nextItemOffset;
    // Reset before the checks, so a SetData that fails uses up the offset too and the following
    // item starts at 0.
    regions.nextItemOffset = 0;
    if (region == nullptr || offset > region->Size()) return oFAIL;
    region->AddReference();
    state_->data.push_back(State::Item{region, offset});
    return oSUCCESS;
}

OStatus OSubject::NotifyObservers() { return Notify(false); }

OStatus OSubject::NotifyAllObservers() { return Notify(true); }

// Sends the waiting items to each observer that is ready, or with `unasked` to each that has a
// notify selector. With one region and two ready observers, SetData adds one reference, this loop
// adds two, and ClearAllBuffers drops the first, leaving one for each observer to release.
OStatus OSubject::Notify(bool unasked) {
    // Tells only whether there are observers: the result is oSUCCESS even when none was ready and
    // nothing was sent.
    OStatus status = state_->observers.empty() ? oNOT_CONNECTED : oSUCCESS;
    Notified().clear();
    for (State::Link& link : state_->observers) {
        if ((!link.ready && !unasked) || link.notifySelector < 0) continue;
        host::MessageBuilder message(link.notifySelector, host::MESSAGE_NOTIFY, state_->id.oid);
        message.Word(state_->id.selector).Word(static_cast<int32_t>(state_->data.size()));
        // Each observer gets a reference of its own, which it holds until it
        // next sends readiness.
        for (const State::Item& item : state_->data) {
            // Added before the message is posted and before ClearAllBuffers drops the subject's
            // own, so the region stays referenced throughout.
            item.region->AddReference();
            message.Word(item.region->Id()).Word(static_cast<int32_t>(item.offset));
        }
        host::Current().Post(link.oid, message.Take());
        Notified().push_back(link.oid);
        // One readiness buys one notification; the observer must send READY_ON again for the next.
        link.ready = false;
    }
    // The items are dropped even when no observer took them, so data does not wait for a later
    // notification.
    ClearAllBuffers();
    return status;
}

// Uses the same test as NotifyObservers, so true means that call would send at least one message.
bool OSubject::IsAnyReady() const {
    return std::any_of(
        state_->observers.begin(), state_->observers.end(),
        [](const State::Link& link) { return link.ready && link.notifySelector >= 0; });
}

int OSubject::NumberOfObservers() const { return static_cast<int>(state_->observers.size()); }

OStatus OSubject::ClearAllBuffers() {
    for (const State::Item& item : state_->data) item.region->RemoveReference();
    state_->data.clear();
    return oSUCCESS;
}

// A notify message's payload: the sender's ready selector, the item count,
// then for each item its region's identifier (each with a reference of its
// own) and the item's offset in that region.
void host::ReleaseNotifyItems(const void* message) {
    // Gives back the references Notify added, for a message whose items no observer takes over.
    // After NotifyHandler has taken them, a call on the same message would drop them a second
    // time.
    host::MessageReader reader(message);
    int32_t count;
    if (reader.Kind() != host::MESSAGE_NOTIFY || !reader.Payload(1, &count)) return;
    for (int32_t i = 0; i < count; ++i) {
        int32_t id;
        // A missing word ends the message, whatever the count says; an identifier that finds no
        // region is passed over and the rest are still released.
        if (!reader.Payload(2 + 2 * i, &id)) return;
        RCRegion* region = host::FindRegion(id);
        if (region != nullptr) region->RemoveReference();
    }
}
