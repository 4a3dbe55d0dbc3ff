/*
 * Drives a system of loaded objects and attached devices through boot, lifecycle steps and camera
 * frames, and records per object what was delivered. Control goes out as posted messages and as
 * allowances to the camera; results come back through the delivery watcher, which fills the maps
 * that Started, Handled and Observed read. Boot comes before the other steps. Until switches to
 * timed stepping, where lifecycle messages share the queue with running frames, and Frames or
 * Finish switches back.
 */
#include "rig/Machine.h"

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

void PostLifecycle(host::System& system, Selector selector) {
    for (const host::LoadedObject& object : system.Objects())
        system.Post(object.oid, LifecycleMessage(selector));
}

// Add runs inside the initialiser list and pushes into devices_, so devices_ must stay declared
// before camera_, and system_ before both.
Machine::Machine(host::System& system, FrameSource* source, std::vector<ObjectToLoad> objects)
    : system_(system), objects_(std::move(objects)), camera_(&Add<EmulatedCamera>(source, 0)) {
    system_.SetDeliveryWatcher([this](ObjectId target, const void* message, bool delivered) {
        Watch(target, message, delivered);
    });
    system_.SetNotifyAnswerCost(FRAME_HANDLER_COST);
}

Machine::~Machine() {
    // The watcher captures this and reads devices_, so it is removed before the devices go.
    system_.SetDeliveryWatcher(nullptr);
    system_.SetNotifyAnswerCost(0);
    while (!devices_.empty()) {
        devices_.back()->Detach(system_);
        devices_.pop_back();
    }
}

void Machine::Attach(std::unique_ptr<host::Device> device) {
    device->Attach(system_);
    devices_.push_back(std::move(device));
}

ObjectId Machine::Named(ObjectId oid) const {
    if (oid != OBJECT_ID_UNDEF || system_.Objects().empty()) return oid;
    return system_.Objects().front().oid;
}

bool Machine::Started(ObjectId oid) const {
    auto it = started_.find(Named(oid));
    return it != started_.end() && it->second;
}

int64_t Machine::Handled(ObjectId oid) const {
    auto it = handled_.find(Named(oid));
    return it == handled_.end() ? 0 : it->second;
}

std::vector<ObservedSubject> Machine::Observed(ObjectId oid) const {
    auto it = observed_.find(Named(oid));
    return it == observed_.end() ? std::vector<ObservedSubject>() : it->second;
}

// Finds the record by linear search or appends it, which keeps the order of first notification.
// The reference points into a vector, so a later call for the same observer may invalidate it.
ObservedSubject& Machine::Subject(ObjectId observer, ObjectId subject, Selector selector) {
    std::vector<ObservedSubject>& subjects = observed_[observer];
    for (ObservedSubject& seen : subjects)
        if (seen.subject == subject && seen.selector == selector) return seen;
    ObservedSubject seen;
    seen.subject = subject;
    seen.selector = selector;
    seen.camera = subject == OBJECT_ID_CAMERA;
    seen.name = system_.Services().SubjectName(subject, selector);
    subjects.push_back(seen);
    return subjects.back();
}

// Sorts a message by what it is: start and stop set the started flag, readiness closes an open
// notification, and a notification handled opens one.
void Machine::Watch(ObjectId target, const void* message, bool delivered) {
    host::MessageReader reader(message);
    if (reader.Sender() == host::OBJECT_ID_SYSTEM && delivered) {
        if (reader.TargetSelector() == host::SELECTOR_START) started_[target] = true;
        if (reader.TargetSelector() == host::SELECTOR_STOP) started_[target] = false;
        return;
    }
    host::System& system = system_;
    // An object's readiness back to a subject answers what it was sent.
    if ((reader.Kind() == READY_ON || reader.Kind() == READY_OFF) &&
        system.Object(reader.Sender()) != nullptr) {
        auto it = observed_.find(reader.Sender());
        if (it == observed_.end()) return;
        for (ObservedSubject& seen : it->second) {
            if (seen.subject != target || seen.selector != reader.TargetSelector()) continue;
            // READY_OFF closes the notification too but is not counted, and a repeated READY_ON
            // finds it closed: one notification answered ON, ON gives acknowledged 1.
            if (seen.unanswered && reader.Kind() == READY_ON) ++seen.acknowledged;
            seen.unanswered = false;
        }
        return;
    }
    if (reader.Kind() != host::MESSAGE_NOTIFY) return;
    int64_t frame = 0;
    if (reader.Sender() == OBJECT_ID_CAMERA && delivered && Started(target)) ++handled_[target];
    // Each device keeps its own account of what it sent.
    for (const std::unique_ptr<host::Device>& device : devices_) {
        // Devices are told of failed deliveries as well, so this runs before the early returns
        // below; a nonzero answer is the frame's number.
        const int64_t number = device->Delivering(target, message, delivered);
        if (number != 0) frame = number;
    }
    if (system.Object(target) == nullptr) return;
    int32_t selector = 0;
    reader.Payload(0, &selector);
    ObservedSubject& seen = Subject(target, reader.Sender(), selector);
    ++seen.notifications;
    // Other subjects are numbered by their own count, which includes undelivered notifications.
    if (reader.Sender() != OBJECT_ID_CAMERA) frame = seen.notifications;
    if (!delivered || !Started(target)) return;
    ++seen.handled;
    seen.unanswered = true;
    seen.unansweredAfter = frame;
}

bool Machine::Boot(std::string* refusal) {
    if (!Initialise(refusal)) return false;
    Connect();
    return true;
}

bool Machine::Initialise(std::string* refusal) {
    host::System& system = system_;
    if (!system.Loaded()) {
        for (const ObjectToLoad& object : objects_)
            if (!system.Load(object.name, object.image, refusal)) return false;
    }
    // Runs until the queue is idle, so services registered during initialisation are known to the
    // check that follows.
    Lifecycle(host::SELECTOR_INIT);
    std::string error;
    if (system_.Services().CheckConnections(&error)) return true;
    if (refusal != nullptr) *refusal = error;
    return false;
}

void Machine::Connect() {
    system_.Services().ConnectAll();
    system_.RunUntilIdle();
}

void Machine::Lifecycle(Selector selector) {
    host::System& system = system_;
    if (!timed_) {
        PostLifecycle(system_, selector);
        system.RunUntilIdle();
        return;
    }
    const host::SimTime time = stepTimeSet_ ? stepTime_ : system_.Clock().Now();
    stepTimeSet_ = false;
    // Every object's message at that time; the step is over once the last is taken.
    uint64_t posted = 0;
    for (const host::LoadedObject& object : system.Objects())
        posted = system.PostAt(time, object.oid, LifecycleMessage(selector));
    // Stops as soon as the last lifecycle message has left the queue; RunUntilIdle would also
    // deliver the frames that are still coming.
    while (system.IsQueued(posted) && system.DeliverOne()) {
    }
}

void Machine::Start() {
    starting_ = true;
    Lifecycle(host::SELECTOR_START);
}

void Machine::Stop() {
    starting_ = false;
    Lifecycle(host::SELECTOR_STOP);
}

void Machine::Destroy() { Lifecycle(host::SELECTOR_DESTROY); }

void Machine::Drain() {
    // The camera going on can queue new messages, so the queue is emptied again until the camera
    // has no one left to pass over.
    do {
        system_.RunUntilIdle();
    } while (camera_->GoOnWithoutTheSilent());
}

void Machine::Frames(int64_t count) {
    host::System& system = system_;
    if (timed_) Finish();
    // Chosen by the last request, not by the delivered state that Started reports.
    if (starting_) {
        camera_->Allow(count);
        Drain();
        camera_->Allow(0);
        return;
    }
    for (int64_t i = 0; i < count && camera_->SendUnasked(); ++i) system.RunUntilIdle();
}

void Machine::Until(host::SimTime time) {
    timed_ = true;
    camera_->Allow(-1);
    host::System& system = system_;
    host::SimTime next;
    // The camera passes over a silent observer only when the queue is wholly empty: with time
    // 40000, an event at 50000 ends the loop undelivered.
    do {
        while (system.NextTime(&next) && next <= time) system.DeliverOne();
    } while (!system.NextTime(&next) && camera_->GoOnWithoutTheSilent());
    system.RunUntil(time);
    stepTimeSet_ = true;
    stepTime_ = time;
}

void Machine::Finish() {
    timed_ = false;
    stepTimeSet_ = false;
    camera_->Allow(0);
    Drain();
}

}  // namespace rig
