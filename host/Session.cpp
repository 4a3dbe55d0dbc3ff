#include "host/Session.h"

#include "host/HostIds.h"
#include "host/Message.h"
#include "host/ServiceManager.h"
#include "host/System.h"

namespace host {

void PostLifecycle(Selector selector) {
    System::Instance().Post(OBJECT_ID_VEDROLUX,
                            MessageBuilder(selector, selector, OBJECT_ID_SYSTEM).Take());
}

Session::Session(FrameSource* source) : camera_(source, 0) {}

bool Session::Boot(std::string* refusal) {
    System& system = System::Instance();
    if (!system.Load(refusal)) return false;
    Lifecycle(SELECTOR_INIT);
    ServiceManager::Instance().ConnectAll();
    system.RunUntilIdle();
    return true;
}

void Session::Lifecycle(Selector selector) {
    PostLifecycle(selector);
    System::Instance().RunUntilIdle();
}

void Session::Start() {
    started_ = true;
    Lifecycle(SELECTOR_START);
}

void Session::Stop() {
    started_ = false;
    Lifecycle(SELECTOR_STOP);
}

void Session::Destroy() { Lifecycle(SELECTOR_DESTROY); }

void Session::Frames(int64_t count) {
    System& system = System::Instance();
    if (started_) {
        int64_t before = camera_.Delivered();
        camera_.Allow(count);
        system.RunUntilIdle();
        camera_.Allow(0);
        handled_ += camera_.Delivered() - before;
        return;
    }
    for (int64_t i = 0; i < count && camera_.SendUnasked(); ++i) system.RunUntilIdle();
}

}  // namespace host
