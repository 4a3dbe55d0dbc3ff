// The emulated robot system: the objects it has loaded, one queue of
// messages ordered by their simulated time and delivered one at a time (the
// cooperative model: one message to one object at a time, each entry to its
// end), and the host's own objects.
#ifndef VEDROLUX_HOST_SYSTEM_H
#define VEDROLUX_HOST_SYSTEM_H

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/Clock.h"
#include "platform/EntryTable.h"
#include "platform/ObjectImage.h"
#include "platform/Types.h"

namespace host {

// An object of the host itself (the service manager, a device). It gets
// its messages by selector, like a loaded object, but needs no FinishEntry.
class HostObject {
  public:
    virtual ~HostObject() = default;
    virtual void Receive(Selector selector, const void* message) = 0;
};

// A lifecycle reply: the object and its two words.
struct Reply {
    ObjectId oid;
    int32_t word0;
    int32_t status;
};

// One object the system has loaded from its image.
struct LoadedObject {
    std::string name;
    ObjectId oid = OBJECT_ID_UNDEF;
    const EntryPair* table = nullptr;
    int pairs = 0;
    // Destroyed: nothing more reaches it.
    bool destroyed = false;
    // The loaded image, kept open for the process's life.
    void* handle = nullptr;
};

// The identifiers the system gives the objects it loads: the first, then
// each next one `step` further.
struct ObjectIdPlan {
    ObjectId first = 0x00000100;
    ObjectId step = 0x00000100;
};

class System {
  public:
    static System& Instance();

    // The identifiers of objects loaded from now on.
    void SetObjectIdPlan(const ObjectIdPlan& plan) { idPlan_ = plan; }
    // Loads the object image at `path` as the object `name` (see
    // host/ObjectLoader.h): false, one line in `refusal`, when the image
    // cannot be read or is refused. Otherwise the object has its identifier
    // and its table, and messages to it go through that table.
    bool Load(const std::string& name, const std::string& path, std::string* refusal);
    // Takes an image already in this process (its static initialisation
    // done) as the object `name`, with the same checks; `table` is what
    // StartupEntry hands over.
    bool Adopt(const std::string& name, const ObjectImage& image, const EntryPair* table,
               void* handle, std::string* refusal);
    bool Loaded() const { return !loaded_.empty(); }
    // The loaded objects in the order they were loaded.
    const std::vector<LoadedObject>& Objects() const { return loaded_; }
    // The loaded object of that identifier, or null.
    const LoadedObject* Object(ObjectId oid) const;
    // The identifier the object being loaded gets (for OObject's
    // construction in its static initialisation); outside a load, the one
    // the next object adopted gets (an object linked into the program has
    // run its static initialisation before main).
    ObjectId ObjectBeingLoaded() const;
    // Called by StartupEntry: the table of the object being loaded.
    const EntryPair* TableBeingLoaded() const { return loadingTable_; }
    void TakeEntryTable(const EntryPair* table, int pairs);
    // The loaded object whose entry is running, else OBJECT_ID_UNDEF.
    ObjectId Running() const { return running_; }
    // The sender of the notification whose entry is running, else
    // OBJECT_ID_UNDEF.
    ObjectId NotifySender() const { return handlingNotify_ ? notifySender_ : OBJECT_ID_UNDEF; }

    void AddObject(ObjectId oid, HostObject* object);
    void RemoveObject(ObjectId oid);
    bool IsHostObject(ObjectId oid) const { return objects_.count(oid) != 0; }

    // Queues a message for an object at the clock's present time (or the
    // time a PostTime in force gives); messages are delivered in the order of
    // their times, those of one time in the order posted.
    // Each returns the message's place in the queue, for IsQueued.
    uint64_t Post(ObjectId target, std::vector<uint8_t> message);
    uint64_t PostAt(SimTime time, ObjectId target, std::vector<uint8_t> message);
    // The message is still waiting to be delivered.
    bool IsQueued(uint64_t posted) const;
    // Delivers the next message, once the clock has come to its time; false
    // when the queue is empty.
    bool DeliverOne();
    // Delivers until the queue is empty.
    void RunUntilIdle();
    // Delivers every message of a time up to `time`, then brings the clock there.
    void RunUntil(SimTime time);
    size_t Pending() const { return queue_.size(); }
    // The time of the next message; false when there is none.
    bool NextTime(SimTime* time) const;

    // The object was destroyed: nothing more reaches it. A message to it is
    // dropped (a notification's regions released) and counted.
    void MarkDestroyed(ObjectId oid);
    int64_t DroppedAfterDestroy() const { return droppedAfterDestroy_; }
    // Called with every message to an object as the system takes it:
    // `delivered` true just before a loaded object's entry runs or a host
    // object receives it, false when it is dropped (a destroyed object's).
    void SetDeliveryWatcher(
        std::function<void(ObjectId target, const void* message, bool delivered)> watcher) {
        watcher_ = std::move(watcher);
    }
    // Simulated time the work of a handler costs beside what the medium
    // charges: charged when a loaded object answers a notification with
    // READY_ON (the readiness goes out once that work is done). 0 until set.
    void SetNotifyAnswerCost(SimTime cost) { answerCost_ = cost; }

    // The loaded object `oid` has an entry of that selector in its table.
    bool HasEntry(ObjectId oid, Selector selector) const;

    // The communication library's direct call of an entry of the object
    // `target` (a control message from the object to itself): the entry is
    // looked up up to the terminator and need not call FinishEntry. Returns
    // how many times it did; -1 when the selector is not in the table.
    int CallEntryDirectly(ObjectId target, const void* message);

    // Called by FinishEntry.
    void CountFinish() { ++finishes_; }
    // Called by the Dispatch functions.
    void RecordReply(ObjectId oid, int32_t word0, int32_t status);
    const std::vector<Reply>& Replies() const { return replies_; }

    // Messages delivered to the loaded objects, and the protocol faults seen
    // (an entry that did not end with exactly one FinishEntry, a message to
    // an unknown object or selector).
    int64_t DeliveredToObject() const { return deliveredToObject_; }
    const std::vector<std::string>& Faults() const { return faults_; }

  private:
    friend class PostTime;
    System() = default;
    struct Queued {
        ObjectId target;
        std::vector<uint8_t> bytes;
    };
    LoadedObject* Find(ObjectId oid);
    EntryFunction Lookup(const LoadedObject& object, Selector selector) const;
    void Deliver(const Queued& message);
    void Fault(const std::string& text);
    void DeliverToObject(LoadedObject& object, const std::vector<uint8_t>& bytes);
    void Drop(ObjectId target, const std::vector<uint8_t>& bytes);
    void ChargeAnswer(ObjectId target, const std::vector<uint8_t>& message);

    std::vector<LoadedObject> loaded_;
    ObjectIdPlan idPlan_;
    ObjectId loadingId_ = OBJECT_ID_UNDEF;
    const EntryPair* loadingTable_ = nullptr;
    const EntryPair* takenTable_ = nullptr;
    int takenPairs_ = 0;
    ObjectId running_ = OBJECT_ID_UNDEF;
    std::map<ObjectId, HostObject*> objects_;
    using Queue = std::map<std::pair<SimTime, uint64_t>, Queued>;
    using Times = std::map<uint64_t, SimTime>;
    // By time, then by the order of posting.
    Queue queue_;
    // The time each waiting message was posted for, by its place.
    Times times_;
    // The nodes of messages delivered, kept for the next ones posted: a
    // steady run allocates no node.
    std::vector<Queue::node_type> spareQueued_;
    std::vector<Times::node_type> spareTimes_;
    uint64_t posted_ = 0;
    // Set while a PostTime is in force.
    bool postTimeSet_ = false;
    SimTime postTime_ = 0;
    // While a notification is being handled: its sender, and whether the
    // handler has answered it yet.
    bool handlingNotify_ = false;
    ObjectId notifySender_ = 0;
    bool answered_ = false;
    SimTime answerCost_ = 0;
    int64_t droppedAfterDestroy_ = 0;
    std::function<void(ObjectId, const void*, bool)> watcher_;
    int finishes_ = 0;
    std::vector<Reply> replies_;
    int64_t deliveredToObject_ = 0;
    std::vector<std::string> faults_;
};

// While it lives, messages posted go into the queue at `time` instead of
// the clock's present time: a camera sends what it captures at the frame's
// time, whatever the moment it learnt that an observer wanted it.
class PostTime {
  public:
    explicit PostTime(SimTime time);
    ~PostTime();
    PostTime(const PostTime&) = delete;
    PostTime& operator=(const PostTime&) = delete;

  private:
    bool wasSet_;
    SimTime was_;
};

}  // namespace host

#endif
