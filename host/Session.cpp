/*
 * Drives one run of the loaded object: it queues lifecycle messages, lets the camera send frames
 * and runs the System queue, in one of two modes. Untimed calls drain the queue before they
 * return; after Until the session is timed, and a lifecycle step delivers only until its own
 * message is out. Watch keeps started_ and handled_ from what is really delivered, while starting_
 * follows the calls to Start and Stop.
 */
#include "host/Session.h"

#include "host/HostIds.h"
#include "host/Message.h"
#include "host/ServiceManager.h"
#include "host/System.h"

namespace host {

namespace {

std::vector<uint8_t> LifecycleMessage(Selector selector) {
    return MessageBuilder(selector, selector, OBJECT_ID_SYSTEM).Take();
}

}  // namespace

void PostLifecycle(Selector selector) {
    System::Instance().Post(OBJECT_ID_VEDROLUX, LifecycleMessage(selector));
}

Session::Session(FrameSource* source) : camera_(source, 0) {
    System::Instance().SetDeliveryWatcher(
        [this](const void* message, bool delivered) { Watch(message, delivered); });
}

// The watcher holds `this` and the System singleton can outlive the session, so it is taken out
// before the members go.
Session::~Session() { System::Instance().SetDeliveryWatcher(nullptr); }

void Session::Watch(const void* message, bool delivered) {
    MessageReader reader(message);
    if (reader.Sender() == OBJECT_ID_SYSTEM && delivered) {
        if (reader.TargetSelector() == SELECTOR_START) started_ = true;
        if (reader.TargetSelector() == SELECTOR_STOP) started_ = false;
        return;
    }
    if (reader.Kind() != MESSAGE_NOTIFY || reader.Sender() != OBJECT_ID_CAMERA) return;
    if (delivered && started_) ++handled_;
    camera_.Arrived(message, delivered);
}

bool Session::Boot(std::string* refusal) {
    System& system = System::Instance();
    if (!system.Load(refusal)) return false;
    Lifecycle(SELECTOR_INIT);
    ServiceManager::Instance().ConnectAll();
    system.RunUntilIdle();
    return true;
}

void Session::Lifecycle(Selector selector) {
    System& system = System::Instance();
    if (!timed_) {
        PostLifecycle(selector);
        system.RunUntilIdle();
        return;
    }
    // The time left by Until serves one step only: after Until(100), Start posts at 100, and a
    // Stop right after it posts at the clock's time.
    const SimTime time = stepTimeSet_ ? stepTime_ : Clock::Instance().Now();
    stepTimeSet_ = false;
    const uint64_t posted = system.PostAt(time, OBJECT_ID_VEDROLUX, LifecycleMessage(selector));
    // Stops once the posted message has left the queue, so messages ordered after it stay waiting.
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
        // Closes the allowance, so a readiness that comes later draws no further frame.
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
