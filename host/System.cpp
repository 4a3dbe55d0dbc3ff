#include "host/System.h"

#include <cstdio>

#include "host/HostIds.h"
#include "host/Message.h"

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

void System::Post(ObjectId target, std::vector<uint8_t> message) {
    queue_.push_back(Queued{target, std::move(message)});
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
    Queued message = std::move(queue_.front());
    queue_.pop_front();
    Selector selector = MessageReader(message.bytes.data()).TargetSelector();
    if (message.target == OBJECT_ID_VEDROLUX) {
        EntryFunction entry = Lookup(selector);
        if (entry == nullptr) {
            Fault("message to selector " + std::to_string(selector) +
                  " of vedrolux, which has no such entry");
            return true;
        }
        finishes_ = 0;
        ++deliveredToObject_;
        entry(message.bytes.data());
        if (finishes_ != 1) {
            Fault("entry of selector " + std::to_string(selector) + " ended with " +
                  std::to_string(finishes_) + " FinishEntry calls, not 1");
        }
        return true;
    }
    auto it = objects_.find(message.target);
    if (it == objects_.end()) {
        Fault("message to unknown object " + std::to_string(message.target));
        return true;
    }
    it->second->Receive(selector, message.bytes.data());
    return true;
}

void System::RunUntilIdle() {
    while (DeliverOne()) {
    }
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
