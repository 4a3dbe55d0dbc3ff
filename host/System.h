// The emulated robot system: one load of the object, one queue of messages
// ordered by their simulated time and delivered one at a time (the
// cooperative model), and the host's own objects.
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

// An object of the host itself (the service manager, the camera). It gets
// its messages by selector, like the loaded object, but needs no FinishEntry.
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

class System {
  public:
    static System& Instance();

    // Loads the object of OBJECT_IMAGE: see LoadObject.
    bool Load(std::string* refusal = nullptr);
    // Reads the image first: an object whose name is not vedrolux, whose
    // execution model is not "mCOOP", or whose table does not have the pairs
    // the image declares is not loaded: false, one line in `refusal` (e.g.
    // `object image: execution model "mMULTI", but the system runs "mCOOP"
    // objects only`). Otherwise runs StartupEntry once; from then on
    // messages to the loaded object go through the table it handed over.
    bool LoadObject(const ObjectImage& image, std::string* refusal);
    bool Loaded() const { return table_ != nullptr; }
    // Called by StartupEntry.
    void TakeEntryTable(const EntryPair* table, int pairs);
    const EntryPair* Table() const { return table_; }
    int TablePairs() const { return pairs_; }

    void AddObject(ObjectId oid, HostObject* object);
    void RemoveObject(ObjectId oid);
    bool IsHostObject(ObjectId oid) const { return objects_.count(oid) != 0; }

    // Queues a message for the object at the clock's present time (or the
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

    // The loaded object was destroyed: nothing more reaches it. A message to
    // it is dropped (a notification's regions released) and counted.
    void MarkDestroyed() { destroyed_ = true; }
    bool Destroyed() const { return destroyed_; }
    int64_t DroppedAfterDestroy() const { return droppedAfterDestroy_; }
    // Called with every message to the loaded object as the system takes it:
    // `delivered` true just before its entry runs, false when it is dropped.
    void SetDeliveryWatcher(std::function<void(const void* message, bool delivered)> watcher) {
        watcher_ = std::move(watcher);
    }

    // The communication library's direct call of an entry of the loaded
    // object (a control message from the object to itself): the entry is
    // looked up up to the terminator and need not call FinishEntry. Returns
    // how many times it did; -1 when the selector is not in the table.
    int CallEntryDirectly(const void* message);

    // Called by FinishEntry.
    void CountFinish() { ++finishes_; }
    // Called by the Dispatch functions.
    void RecordReply(ObjectId oid, int32_t word0, int32_t status);
    const std::vector<Reply>& Replies() const { return replies_; }

    // Messages delivered to the loaded object, and the protocol faults seen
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
    EntryFunction Lookup(Selector selector) const;
    void Deliver(const Queued& message);
    void Fault(const std::string& text);
    void DeliverToObject(const std::vector<uint8_t>& bytes);
    void Drop(const std::vector<uint8_t>& bytes);
    void ChargeAnswer(ObjectId target, const std::vector<uint8_t>& message);

    const EntryPair* table_ = nullptr;
    int pairs_ = 0;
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
    bool destroyed_ = false;
    int64_t droppedAfterDestroy_ = 0;
    std::function<void(const void*, bool)> watcher_;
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
