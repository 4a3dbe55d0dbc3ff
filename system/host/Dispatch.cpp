// The system's dispatch: a message taken from the queue once its time has
// come and handed to its object (a loaded one's entry, counted, with its
// faults; a host object's Receive), or dropped for a destroyed object; the
// handler's cost; the direct calls of an entry.
#include <cstdio>

#include "host/Message.h"
#include "host/MessageStorage.h"
#include "host/Regions.h"
#include "host/System.h"

namespace host {

// The handler's own work is charged when it answers the notification: the
// readiness it sends goes out once that work is done.
void System::ChargeAnswer(ObjectId target, const std::vector<uint8_t>& message) {
    if (!handlingNotify_ || answered_ || target != notifySender_) return;
    if (MessageReader(message.data()).Kind() != READY_ON) return;
    answered_ = true;
    clock_.Charge(answerCost_);
}

bool System::DeliverOne() {
    SimTime time;
    ObjectId target;
    std::vector<uint8_t> bytes;
    if (!queue_.TakeNext(&time, &target, &bytes)) return false;
    clock_.AdvanceTo(time);
    Deliver(target, bytes);
    // Nobody reads a message once its entry has returned.
    ReturnMessageStorage(&bytes);
    return true;
}

void System::Deliver(ObjectId target, const std::vector<uint8_t>& bytes) {
    Selector selector = MessageReader(bytes.data()).TargetSelector();
    if (LoadedObject* object = objects_.Find(target)) {
        if (object->destroyed) {
            Drop(target, bytes);
        } else {
            DeliverToObject(*object, bytes);
        }
        return;
    }
    HostObject* hostObject = objects_.FindHostObject(target);
    if (hostObject == nullptr) {
        Fault("message to unknown object " + std::to_string(target));
        return;
    }
    if (watcher_) watcher_(target, bytes.data(), true);
    hostObject->Receive(selector, bytes.data());
}

void System::DeliverToObject(LoadedObject& object, const std::vector<uint8_t>& bytes) {
    MessageReader reader(bytes.data());
    const Selector selector = reader.TargetSelector();
    EntryFunction entry = ObjectTable::Lookup(object, selector);
    if (entry == nullptr) {
        Fault("message to selector " + std::to_string(selector) + " of " + object.name +
              ", which has no such entry");
        return;
    }
    if (watcher_) watcher_(object.oid, bytes.data(), true);
    finishes_ = 0;
    ++deliveredToObject_;
    handlingNotify_ = reader.Kind() == MESSAGE_NOTIFY;
    notifySender_ = reader.Sender();
    answered_ = false;
    running_ = object.oid;
    outcomes_.EntryBegins(object.oid, handlingNotify_);
    entry(bytes.data());
    outcomes_.EntryEnds(answered_);
    running_ = OBJECT_ID_UNDEF;
    handlingNotify_ = false;
    if (finishes_ != 1) {
        Fault("entry of selector " + std::to_string(selector) + " of " + object.name +
              " ended with " + std::to_string(finishes_) + " FinishEntry calls, not 1");
    }
}

void System::Drop(ObjectId target, const std::vector<uint8_t>& bytes) {
    ++droppedAfterDestroy_;
    if (watcher_) watcher_(target, bytes.data(), false);
    if (MessageReader(bytes.data()).Kind() == MESSAGE_NOTIFY) ReleaseNotifyItems(bytes.data());
}

void System::RunUntilIdle() {
    while (DeliverOne()) {
    }
}

void System::RunUntil(SimTime time) {
    SimTime next;
    while (NextTime(&next) && next <= time) DeliverOne();
    clock_.AdvanceTo(time);
}

int System::CallEntryDirectly(ObjectId target, const void* message) {
    const LoadedObject* object = Object(target);
    EntryFunction entry =
        object != nullptr ? ObjectTable::Lookup(*object, MessageReader(message).TargetSelector())
                          : nullptr;
    if (entry == nullptr) return -1;
    const int saved = finishes_;
    const ObjectId running = running_;
    finishes_ = 0;
    running_ = target;
    entry(message);
    const int counted = finishes_;
    finishes_ = saved;
    running_ = running;
    return counted;
}

void System::RecordReply(ObjectId oid, int32_t word0, int32_t status) {
    replies_.push_back(Reply{oid, word0, status});
}

void System::Fault(const std::string& text) {
    faults_.push_back(text);
    std::fprintf(stderr, "host: %s\n", text.c_str());
}

}  // namespace host
