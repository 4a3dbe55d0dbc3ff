#include "host/System.h"

#include <cstdio>

#include "host/HostIds.h"
#include "host/Message.h"
#include "host/MessageStorage.h"
#include "host/ObjectTime.h"
#include "host/Regions.h"

namespace host {

System& System::Instance() {
    static System system;
    return system;
}

namespace {

// Why the system does not load an object of this image; empty when it does.
std::string ImageRefusal(const ObjectImage& image) {
    const std::string name = image.objectName != nullptr ? image.objectName : "";
    const std::string model = image.executionModel != nullptr ? image.executionModel : "";
    if (name != OBJECT_NAME_VEDROLUX)
        return "object image: object name \"" + name + "\", but the system loads \"" +
               OBJECT_NAME_VEDROLUX + "\"";
    if (model != EXECUTION_MODEL_COOP)
        return "object image: execution model \"" + model + "\", but the system runs \"" +
               EXECUTION_MODEL_COOP + "\" objects only";
    return "";
}

}  // namespace

bool System::Load(std::string* refusal) { return LoadObject(OBJECT_IMAGE, refusal); }

bool System::LoadObject(const ObjectImage& image, std::string* refusal) {
    if (table_ != nullptr) return true;
    std::string why = ImageRefusal(image);
    if (why.empty()) {
        StartupEntry(nullptr);
        if (pairs_ != image.entryTablePairs) {
            why = "object image: " + std::to_string(image.entryTablePairs) +
                  " entry table pairs, but the table has " + std::to_string(pairs_);
            table_ = nullptr;
            pairs_ = 0;
        }
    }
    if (why.empty()) return true;
    if (refusal != nullptr) *refusal = why;
    return false;
}

void System::TakeEntryTable(const EntryPair* table, int pairs) {
    table_ = table;
    pairs_ = pairs;
}

void System::AddObject(ObjectId oid, HostObject* object) { objects_[oid] = object; }

void System::RemoveObject(ObjectId oid) { objects_.erase(oid); }

uint64_t System::Post(ObjectId target, std::vector<uint8_t> message) {
    ChargeAnswer(target, message);
    return PostAt(postTimeSet_ ? postTime_ : Clock::Instance().Now(), target, std::move(message));
}

namespace {

// More than are ever waiting at once in a run.
const size_t KEPT_NODES = 64;

template <typename Node>
void KeepNode(std::vector<Node>* spare, Node node) {
    if (node.empty() || spare->size() >= KEPT_NODES) return;
    if (spare->capacity() == 0) spare->reserve(KEPT_NODES);
    spare->push_back(std::move(node));
}

}  // namespace

uint64_t System::PostAt(SimTime time, ObjectId target, std::vector<uint8_t> message) {
    const uint64_t place = posted_++;
    if (spareQueued_.empty()) {
        queue_.emplace(std::make_pair(time, place), Queued{target, std::move(message)});
    } else {
        Queue::node_type node = std::move(spareQueued_.back());
        spareQueued_.pop_back();
        node.key() = std::make_pair(time, place);
        node.mapped().target = target;
        node.mapped().bytes = std::move(message);
        queue_.insert(std::move(node));
    }
    if (spareTimes_.empty()) {
        times_[place] = time;
    } else {
        Times::node_type node = std::move(spareTimes_.back());
        spareTimes_.pop_back();
        node.key() = place;
        node.mapped() = time;
        times_.insert(std::move(node));
    }
    return place;
}

bool System::IsQueued(uint64_t posted) const { return times_.count(posted) != 0; }

// The handler's own work is charged when it answers the notification: the
// readiness it sends goes out once that work is done.
void System::ChargeAnswer(ObjectId target, const std::vector<uint8_t>& message) {
    if (!handlingNotify_ || answered_ || target != notifySender_) return;
    if (MessageReader(message.data()).Kind() != READY_ON) return;
    answered_ = true;
    Clock::Instance().Charge(FRAME_HANDLER_COST);
}

bool System::NextTime(SimTime* time) const {
    if (queue_.empty()) return false;
    *time = queue_.begin()->first.first;
    return true;
}

PostTime::PostTime(SimTime time)
    : wasSet_(System::Instance().postTimeSet_), was_(System::Instance().postTime_) {
    System::Instance().postTimeSet_ = true;
    System::Instance().postTime_ = time;
}

PostTime::~PostTime() {
    System::Instance().postTimeSet_ = wasSet_;
    System::Instance().postTime_ = was_;
}

EntryFunction System::Lookup(Selector selector) const {
    if (table_ == nullptr) return nullptr;
    for (const EntryPair* pair = table_; pair->selector != ENTRY_TERMINATOR; ++pair) {
        if (pair->selector == selector) return pair->entry;
    }
    return nullptr;
}

bool System::DeliverOne() {
    if (queue_.empty()) return false;
    Queue::node_type node = queue_.extract(queue_.begin());
    const SimTime time = node.key().first;
    Queued message = std::move(node.mapped());
    KeepNode(&spareTimes_, times_.extract(node.key().second));
    KeepNode(&spareQueued_, std::move(node));
    Clock::Instance().AdvanceTo(time);
    Deliver(message);
    // Nobody reads a message once its entry has returned.
    ReturnMessageStorage(&message.bytes);
    return true;
}

void System::Deliver(const Queued& message) {
    Selector selector = MessageReader(message.bytes.data()).TargetSelector();
    if (message.target == OBJECT_ID_VEDROLUX) {
        if (destroyed_) {
            Drop(message.bytes);
        } else {
            DeliverToObject(message.bytes);
        }
        return;
    }
    auto it = objects_.find(message.target);
    if (it == objects_.end()) {
        Fault("message to unknown object " + std::to_string(message.target));
        return;
    }
    it->second->Receive(selector, message.bytes.data());
}

void System::DeliverToObject(const std::vector<uint8_t>& bytes) {
    MessageReader reader(bytes.data());
    const Selector selector = reader.TargetSelector();
    EntryFunction entry = Lookup(selector);
    if (entry == nullptr) {
        Fault("message to selector " + std::to_string(selector) +
              " of vedrolux, which has no such entry");
        return;
    }
    if (watcher_) watcher_(bytes.data(), true);
    finishes_ = 0;
    ++deliveredToObject_;
    handlingNotify_ = reader.Kind() == MESSAGE_NOTIFY;
    notifySender_ = reader.Sender();
    answered_ = false;
    entry(bytes.data());
    handlingNotify_ = false;
    if (finishes_ != 1) {
        Fault("entry of selector " + std::to_string(selector) + " ended with " +
              std::to_string(finishes_) + " FinishEntry calls, not 1");
    }
}

void System::Drop(const std::vector<uint8_t>& bytes) {
    ++droppedAfterDestroy_;
    if (watcher_) watcher_(bytes.data(), false);
    if (MessageReader(bytes.data()).Kind() == MESSAGE_NOTIFY) ReleaseNotifyItems(bytes.data());
}

void System::RunUntilIdle() {
    while (DeliverOne()) {
    }
}

void System::RunUntil(SimTime time) {
    SimTime next;
    while (NextTime(&next) && next <= time) DeliverOne();
    Clock::Instance().AdvanceTo(time);
}

int System::CallEntryDirectly(const void* message) {
    EntryFunction entry = Lookup(MessageReader(message).TargetSelector());
    if (entry == nullptr) return -1;
    int saved = finishes_;
    finishes_ = 0;
    entry(message);
    int counted = finishes_;
    finishes_ = saved;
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
