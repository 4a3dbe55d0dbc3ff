/*
 * Moves messages through simulated time: a post is stored under its time and place, and DeliverOne
 * takes out the earliest, brings the clock to it and hands it to a loaded object's table entry or
 * to a host object. Loading fills the list that delivery searches, with StartupEntry calling back
 * into TakeEntryTable between the two checks of Adopt. While an entry runs, shared members
 * describe it: its FinishEntry calls, its identifier, the sender it may answer. Handlers may post
 * while they run, since their own message has already left the queue.
 */
#include "host/System.h"

#include <cstdio>

#include "host/Message.h"
#include "host/MessageStorage.h"
#include "host/ObjectLoader.h"
#include "host/Outcomes.h"
#include "host/Regions.h"

namespace host {

System& System::Instance() {
    static System system;
    return system;
}

// The pointer leads into loaded_, so it holds only until the next object is adopted and the vector
// may grow.
LoadedObject* System::Find(ObjectId oid) {
    for (LoadedObject& object : loaded_)
        if (object.oid == oid) return &object;
    return nullptr;
}

const LoadedObject* System::Object(ObjectId oid) const {
    return const_cast<System*>(this)->Find(oid);
}

ObjectId System::ObjectBeingLoaded() const {
    if (loadingId_ != OBJECT_ID_UNDEF) return loadingId_;
    // With the default plan and two objects loaded, the next gets 0x100 + 2 * 0x100 = 0x300.
    return idPlan_.first + static_cast<ObjectId>(loaded_.size()) * idPlan_.step;
}

bool System::Load(const std::string& name, const std::string& path, std::string* refusal) {
    for (const LoadedObject& object : loaded_) {
        if (object.name != name) continue;
        if (refusal != nullptr) *refusal = "object " + name + " is loaded already";
        return false;
    }
    // Its static initialisation runs as it is mapped: its OObject takes
    // the identifier it is to have.
    loadingId_ = ObjectBeingLoaded();
    void* handle = nullptr;
    const ObjectImage* image = nullptr;
    const EntryPair* table = nullptr;
    std::string why;
    // Adopt runs only if the image opened; a failure of either closes the handle below, while
    // success leaves it with the LoadedObject.
    bool loaded = OpenObjectImage(path, &handle, &image, &table, &why) &&
                  Adopt(name, *image, table, handle, &why);
    if (!loaded) CloseObjectImage(handle);
    loadingId_ = OBJECT_ID_UNDEF;
    if (!loaded && refusal != nullptr) *refusal = why;
    return loaded;
}

bool System::Adopt(const std::string& name, const ObjectImage& image, const EntryPair* table,
                   void* handle, std::string* refusal) {
    // The number of pairs is unknown until StartupEntry has run, so -1 is passed here and the
    // image is checked again with the real count.
    std::string why = ImageRefusal(name, image, -1);
    if (why.empty()) {
        const ObjectId oid = ObjectBeingLoaded();
        // The start-up routine is the table's terminator; it hands the table over.
        loadingTable_ = table;
        // Cleared first, so that a start-up handing nothing over is judged on a null table and 0
        // pairs, not on the previous object's.
        takenTable_ = nullptr;
        takenPairs_ = 0;
        StartupEntry(nullptr);
        loadingTable_ = nullptr;
        why = ImageRefusal(name, image, takenPairs_);
        if (why.empty()) {
            LoadedObject object;
            object.name = name;
            object.oid = oid;
            object.table = takenTable_;
            object.pairs = takenPairs_;
            object.handle = handle;
            loaded_.push_back(object);
        }
    }
    if (why.empty()) return true;
    if (refusal != nullptr) *refusal = why;
    return false;
}

void System::TakeEntryTable(const EntryPair* table, int pairs) {
    takenTable_ = table;
    takenPairs_ = pairs;
}

// The pointer is not owned; a second object under the same identifier replaces the first.
void System::AddObject(ObjectId oid, HostObject* object) { objects_[oid] = object; }

void System::RemoveObject(ObjectId oid) { objects_.erase(oid); }

uint64_t System::Post(ObjectId target, std::vector<uint8_t> message) {
    // Charged before the time is read below, so that the answer is queued after the handler's
    // work. A PostTime in force overrides that time, though the charge is still made.
    ChargeAnswer(target, message);
    return PostAt(postTimeSet_ ? postTime_ : Clock::Instance().Now(), target, std::move(message));
}

namespace {

// More than are ever waiting at once in a run.
const size_t KEPT_NODES = 64;

template <typename Node>
void KeepNode(std::vector<Node>* spare, Node node) {
    // A node not kept is freed with the parameter as this returns.
    if (node.empty() || spare->size() >= KEPT_NODES) return;
    if (spare->capacity() == 0) spare->reserve(KEPT_NODES);
    spare->push_back(std::move(node));
}

}  // namespace

uint64_t System::PostAt(SimTime time, ObjectId target, std::vector<uint8_t> message) {
    // The place never repeats, so keys stay unique and break ties: two posts for time 500 with
    // places 7 and 8 become (500, 7) and (500, 8), delivered in that order.
    const uint64_t place = posted_++;
    if (spareQueued_.empty()) {
        queue_.emplace(std::make_pair(time, place), Queued{target, std::move(message)});
    } else {
        Queue::node_type node = std::move(spareQueued_.back());
        spareQueued_.pop_back();
        // A map's key may change only while its node is out of the map, so key and content are
        // both set before the insertion.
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

// times_ is keyed by place alone, which spares a search of queue_, ordered by time first.
bool System::IsQueued(uint64_t posted) const { return times_.count(posted) != 0; }

// The handler's own work is charged when it answers the notification: the
// readiness it sends goes out once that work is done.
void System::ChargeAnswer(ObjectId target, const std::vector<uint8_t>& message) {
    // Only the first READY_ON sent back to the notification's sender is charged; posts to others,
    // or after it, cost nothing.
    if (!handlingNotify_ || answered_ || target != notifySender_) return;
    if (MessageReader(message.data()).Kind() != READY_ON) return;
    answered_ = true;
    Clock::Instance().Charge(answerCost_);
}

bool System::NextTime(SimTime* time) const {
    if (queue_.empty()) return false;
    *time = queue_.begin()->first.first;
    return true;
}

PostTime::PostTime(SimTime time)
    : wasSet_(System::Instance().postTimeSet_), was_(System::Instance().postTime_) {
    // The former setting was saved above, so these may nest, provided the inner one ends first.
    System::Instance().postTimeSet_ = true;
    System::Instance().postTime_ = time;
}

PostTime::~PostTime() {
    System::Instance().postTimeSet_ = wasSet_;
    System::Instance().postTime_ = was_;
}

EntryFunction System::Lookup(const LoadedObject& object, Selector selector) const {
    if (object.table == nullptr) return nullptr;
    // The walk stops at the terminator, not at a count, and the first pair with the selector wins.
    for (const EntryPair* pair = object.table; pair->selector != ENTRY_TERMINATOR; ++pair) {
        if (pair->selector == selector) return pair->entry;
    }
    return nullptr;
}

bool System::HasEntry(ObjectId oid, Selector selector) const {
    const LoadedObject* object = Object(oid);
    return object != nullptr && Lookup(*object, selector) != nullptr;
}

bool System::DeliverOne() {
    if (queue_.empty()) return false;
    // Taken out before delivery: the entry may post freely, and IsQueued is already false for this
    // message.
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
    // Loaded objects come first: a host object sharing an identifier with one would receive
    // nothing.
    if (LoadedObject* object = Find(message.target)) {
        if (object->destroyed) {
            Drop(message.target, message.bytes);
        } else {
            DeliverToObject(*object, message.bytes);
        }
        return;
    }
    auto it = objects_.find(message.target);
    if (it == objects_.end()) {
        Fault("message to unknown object " + std::to_string(message.target));
        return;
    }
    if (watcher_) watcher_(message.target, message.bytes.data(), true);
    it->second->Receive(selector, message.bytes.data());
}

void System::DeliverToObject(LoadedObject& object, const std::vector<uint8_t>& bytes) {
    MessageReader reader(bytes.data());
    const Selector selector = reader.TargetSelector();
    EntryFunction entry = Lookup(object, selector);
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
    // Reset for each message, so that an answer given to an earlier notification does not stop
    // this one from being charged.
    answered_ = false;
    running_ = object.oid;
    EntryBegins(object.oid, handlingNotify_);
    entry(bytes.data());
    EntryEnds(answered_);
    running_ = OBJECT_ID_UNDEF;
    // From here a READY_ON to the same sender is no longer taken as the handler's answer.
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

void System::MarkDestroyed(ObjectId oid) {
    // The entry stays in loaded_, so its name remains taken and the identifiers of later objects
    // do not shift.
    if (LoadedObject* object = Find(oid)) object->destroyed = true;
}

void System::RunUntilIdle() {
    while (DeliverOne()) {
    }
}

// The next time is read afresh on each pass, so messages that handlers post for `time` or earlier
// are delivered in the same call.
void System::RunUntil(SimTime time) {
    SimTime next;
    while (NextTime(&next) && next <= time) DeliverOne();
    Clock::Instance().AdvanceTo(time);
}

int System::CallEntryDirectly(ObjectId target, const void* message) {
    const LoadedObject* object = Object(target);
    EntryFunction entry =
        object != nullptr ? Lookup(*object, MessageReader(message).TargetSelector()) : nullptr;
    if (entry == nullptr) return -1;
    // This may run inside another entry, whose count must survive: if that one had finished once
    // and this one not at all, 0 is returned and finishes_ is 1 again. The notification state is
    // left alone, so a READY_ON posted from here can still be the outer handler's answer.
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

// Records and prints the fault without stopping the run; callers learn of it through Faults().
void System::Fault(const std::string& text) {
    faults_.push_back(text);
    std::fprintf(stderr, "host: %s\n", text.c_str());
}

}  // namespace host
