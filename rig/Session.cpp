#include "rig/Session.h"

#include "host/HostIds.h"
#include "host/Message.h"
#include "host/ObjectTime.h"
#include "host/ServiceManager.h"
#include "host/System.h"

namespace host {

namespace {

std::vector<uint8_t> LifecycleMessage(Selector selector) {
    return MessageBuilder(selector, selector, OBJECT_ID_SYSTEM).Take();
}

}  // namespace

void PostLifecycle(Selector selector) {
    for (const LoadedObject& object : System::Instance().Objects())
        System::Instance().Post(object.oid, LifecycleMessage(selector));
}

Session::Session(FrameSource* source, std::vector<ObjectToLoad> objects)
    : objects_(std::move(objects)), camera_(source, 0) {
    System::Instance().SetDeliveryWatcher(
        [this](ObjectId target, const void* message, bool delivered) {
            Watch(target, message, delivered);
        });
    System::Instance().SetNotifyAnswerCost(FRAME_HANDLER_COST);
}

Session::~Session() {
    System::Instance().SetDeliveryWatcher(nullptr);
    System::Instance().SetNotifyAnswerCost(0);
}

ObjectId Session::Named(ObjectId oid) const {
    if (oid != OBJECT_ID_UNDEF || System::Instance().Objects().empty()) return oid;
    return System::Instance().Objects().front().oid;
}

bool Session::Started(ObjectId oid) const {
    auto it = started_.find(Named(oid));
    return it != started_.end() && it->second;
}

int64_t Session::Handled(ObjectId oid) const {
    auto it = handled_.find(Named(oid));
    return it == handled_.end() ? 0 : it->second;
}

void Session::Watch(ObjectId target, const void* message, bool delivered) {
    MessageReader reader(message);
    if (reader.Sender() == OBJECT_ID_SYSTEM && delivered) {
        if (reader.TargetSelector() == SELECTOR_START) started_[target] = true;
        if (reader.TargetSelector() == SELECTOR_STOP) started_[target] = false;
        return;
    }
    if (reader.Kind() != MESSAGE_NOTIFY || reader.Sender() != OBJECT_ID_CAMERA) return;
    if (delivered && Started(target)) ++handled_[target];
    camera_.Arrived(message, delivered);
}

bool Session::Boot(std::string* refusal) {
    if (!Initialise(refusal)) return false;
    Connect();
    return true;
}

bool Session::Initialise(std::string* refusal) {
    System& system = System::Instance();
    if (!system.Loaded()) {
        for (const ObjectToLoad& object : objects_)
            if (!system.Load(object.name, object.image, refusal)) return false;
    }
    Lifecycle(SELECTOR_INIT);
    std::string error;
    if (ServiceManager::Instance().CheckConnections(&error)) return true;
    if (refusal != nullptr) *refusal = error;
    return false;
}

void Session::Connect() {
    ServiceManager::Instance().ConnectAll();
    System::Instance().RunUntilIdle();
}

void Session::Lifecycle(Selector selector) {
    System& system = System::Instance();
    if (!timed_) {
        PostLifecycle(selector);
        system.RunUntilIdle();
        return;
    }
    const SimTime time = stepTimeSet_ ? stepTime_ : Clock::Instance().Now();
    stepTimeSet_ = false;
    // Every object's message at that time; the step is over once the last is taken.
    uint64_t posted = 0;
    for (const LoadedObject& object : system.Objects())
        posted = system.PostAt(time, object.oid, LifecycleMessage(selector));
    while (system.IsQueued(posted) && system.DeliverOne()) {
    }
}

void Session::Start() {
    starting_ = true;
    Lifecycle(SELECTOR_START);
}

void Session::Stop() {
    starting_ = false;
    Lifecycle(SELECTOR_STOP);
}

void Session::Destroy() { Lifecycle(SELECTOR_DESTROY); }

void Session::Frames(int64_t count) {
    System& system = System::Instance();
    if (timed_) Finish();
    if (starting_) {
        camera_.Allow(count);
        system.RunUntilIdle();
        camera_.Allow(0);
        return;
    }
    for (int64_t i = 0; i < count && camera_.SendUnasked(); ++i) system.RunUntilIdle();
}

void Session::Until(SimTime time) {
    timed_ = true;
    camera_.Allow(-1);
    System::Instance().RunUntil(time);
    stepTimeSet_ = true;
    stepTime_ = time;
}

void Session::Finish() {
    timed_ = false;
    stepTimeSet_ = false;
    camera_.Allow(0);
    System::Instance().RunUntilIdle();
}

}  // namespace host
