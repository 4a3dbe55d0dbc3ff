/*
 * Takes the loaded objects through their lifecycle, lets camera frames reach them and keeps a
 * tally of what each object received and answered. Lifecycle steps are posted as messages, and the
 * tally comes from a delivery watcher, so the queries tell what was delivered and not what was
 * requested. Boot comes first, then Start, then either Frames, which works by a count, or Until,
 * which works to a point in time. Until puts the session in timed mode, which changes how
 * lifecycle steps are run and lasts until Finish.
 */
#include "rig/Session.h"

#include "host/HostIds.h"
#include "host/Message.h"
#include "host/ObjectTime.h"
#include "host/ServiceManager.h"
#include "host/System.h"

namespace rig {

namespace {

std::vector<uint8_t> LifecycleMessage(Selector selector) {
    return host::MessageBuilder(selector, selector, host::OBJECT_ID_SYSTEM).Take();
}

}  // namespace

void PostLifecycle(Selector selector) {
    for (const host::LoadedObject& object : host::Current().Objects())
        host::Current().Post(object.oid, LifecycleMessage(selector));
}

Session::Session(FrameSource* source, std::vector<ObjectToLoad> objects)
    : objects_(std::move(objects)), camera_(source, 0) {
    // The watcher holds a bare pointer to this session, so the destructor has to take it out
    // before the session is gone.
    host::Current().SetDeliveryWatcher(
        [this](ObjectId target, const void* message, bool delivered) {
            Watch(target, message, delivered);
        });
    host::Current().SetNotifyAnswerCost(FRAME_HANDLER_COST);
}

Session::~Session() {
    host::Current().SetDeliveryWatcher(nullptr);
    host::Current().SetNotifyAnswerCost(0);
}

ObjectId Session::Named(ObjectId oid) const {
    // An undefined oid stands for the first loaded object; with none loaded it stays undefined.
    if (oid != OBJECT_ID_UNDEF || host::Current().Objects().empty()) return oid;
    return host::Current().Objects().front().oid;
}

bool Session::Started(ObjectId oid) const {
    auto it = started_.find(Named(oid));
    return it != started_.end() && it->second;
}

int64_t Session::Handled(ObjectId oid) const {
    auto it = handled_.find(Named(oid));
    return it == handled_.end() ? 0 : it->second;
}

std::vector<ObservedSubject> Session::Observed(ObjectId oid) const {
    auto it = observed_.find(Named(oid));
    return it == observed_.end() ? std::vector<ObservedSubject>() : it->second;
}

// Finds the observer's record of one subject entry, adding it on first sight. The reference points
// into a vector, so it holds only until another record is added for that observer.
ObservedSubject& Session::Subject(ObjectId observer, ObjectId subject, Selector selector) {
    std::vector<ObservedSubject>& subjects = observed_[observer];
    for (ObservedSubject& seen : subjects)
        if (seen.subject == subject && seen.selector == selector) return seen;
    ObservedSubject seen;
    seen.subject = subject;
    seen.selector = selector;
    seen.camera = subject == OBJECT_ID_CAMERA;
    seen.name = host::Current().Services().SubjectName(subject, selector);
    subjects.push_back(seen);
    return subjects.back();
}

void Session::Watch(ObjectId target, const void* message, bool delivered) {
    host::MessageReader reader(message);
    if (reader.Sender() == host::OBJECT_ID_SYSTEM && delivered) {
        if (reader.TargetSelector() == host::SELECTOR_START) started_[target] = true;
        if (reader.TargetSelector() == host::SELECTOR_STOP) started_[target] = false;
        return;
    }
    host::System& system = host::Current();
    // An object's readiness back to a subject answers what it was sent.
    if ((reader.Kind() == READY_ON || reader.Kind() == READY_OFF) &&
        system.Object(reader.Sender()) != nullptr) {
        auto it = observed_.find(reader.Sender());
        if (it == observed_.end()) return;
        for (ObservedSubject& seen : it->second) {
            if (seen.subject != target || seen.selector != reader.TargetSelector()) continue;
            // Counts one READY_ON for a handled notification. READY_OFF ends the wait uncounted,
            // and a READY_ON with nothing outstanding adds nothing.
            if (seen.unanswered && reader.Kind() == READY_ON) ++seen.acknowledged;
            seen.unanswered = false;
        }
        return;
    }
    if (reader.Kind() != host::MESSAGE_NOTIFY) return;
    int64_t frame = 0;
    if (reader.Sender() == OBJECT_ID_CAMERA) {
        if (delivered && Started(target)) ++handled_[target];
        frame = camera_.Arrived(target, message, delivered);
    }
    if (system.Object(target) == nullptr) return;
    int32_t selector = 0;
    reader.Payload(0, &selector);
    ObservedSubject& seen = Subject(target, reader.Sender(), selector);
    ++seen.notifications;
    // Other subjects have no frame number, so their notification count serves, undelivered ones
    // included: if the third is the first one handled, unansweredAfter becomes 3.
    if (reader.Sender() != OBJECT_ID_CAMERA) frame = seen.notifications;
    if (!delivered || !Started(target)) return;
    ++seen.handled;
    seen.unanswered = true;
    seen.unansweredAfter = frame;
}

bool Session::Boot(std::string* refusal) {
    if (!Initialise(refusal)) return false;
    Connect();
    return true;
}

// Loading is skipped when the system is already loaded, but the INIT step runs either way. The
// connections are checked only after that step, and Boot connects nothing if the check fails.
bool Session::Initialise(std::string* refusal) {
    host::System& system = host::Current();
    if (!system.Loaded()) {
        for (const ObjectToLoad& object : objects_)
            if (!system.Load(object.name, object.image, refusal)) return false;
    }
    Lifecycle(host::SELECTOR_INIT);
    std::string error;
    if (host::Current().Services().CheckConnections(&error)) return true;
    if (refusal != nullptr) *refusal = error;
    return false;
}

void Session::Connect() {
    host::Current().Services().ConnectAll();
    host::Current().RunUntilIdle();
}

void Session::Lifecycle(Selector selector) {
    host::System& system = host::Current();
    if (!timed_) {
        PostLifecycle(selector);
        system.RunUntilIdle();
        return;
    }
    // The time left by Until serves one step only: after Until(500), Stop posts at 500 and a
    // following Destroy posts at the clock's current time.
    const host::SimTime time = stepTimeSet_ ? stepTime_ : host::Current().Clock().Now();
    stepTimeSet_ = false;
    // Every object's message at that time; the step is over once the last is taken.
    uint64_t posted = 0;
    for (const host::LoadedObject& object : system.Objects())
        posted = system.PostAt(time, object.oid, LifecycleMessage(selector));
    // Waits for the last posted message instead of an idle system, so messages queued behind it
    // stay for later. It also ends when nothing can be delivered.
    while (system.IsQueued(posted) && system.DeliverOne()) {
    }
}

void Session::Start() {
    starting_ = true;
    Lifecycle(host::SELECTOR_START);
}

void Session::Stop() {
    starting_ = false;
    Lifecycle(host::SELECTOR_STOP);
}

void Session::Destroy() { Lifecycle(host::SELECTOR_DESTROY); }

void Session::Drain() {
    // An idle system is not yet the end: each time the camera goes on, there may be new messages
    // to run.
    do {
        host::Current().RunUntilIdle();
    } while (camera_.GoOnWithoutTheSilent());
}

void Session::Frames(int64_t count) {
    host::System& system = host::Current();
    // Timed mode ends first, so that what Until allowed the camera is withdrawn before this count
    // is applied.
    if (timed_) Finish();
    if (starting_) {
        camera_.Allow(count);
        Drain();
        camera_.Allow(0);
        return;
    }
    // Without a start, frames are pushed one at a time, each run to idle before the next, and
    // fewer than count go out if SendUnasked fails.
    for (int64_t i = 0; i < count && camera_.SendUnasked(); ++i) system.RunUntilIdle();
}

void Session::Until(host::SimTime time) {
    timed_ = true;
    camera_.Allow(-1);
    host::System& system = host::Current();
    host::SimTime next;
    // A message due exactly at the given time is still delivered. The camera is asked to go on
    // only when the queue is wholly empty; a later message left in it ends the loop.
    do {
        while (system.NextTime(&next) && next <= time) system.DeliverOne();
    } while (!system.NextTime(&next) && camera_.GoOnWithoutTheSilent());
    system.RunUntil(time);
    stepTimeSet_ = true;
    stepTime_ = time;
}

void Session::Finish() {
    timed_ = false;
    stepTimeSet_ = false;
    camera_.Allow(0);
    Drain();
}

}  // namespace rig
