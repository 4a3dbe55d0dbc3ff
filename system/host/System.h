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
#include "host/Console.h"
#include "host/HostObject.h"
#include "host/Medium.h"
#include "host/MessageQueue.h"
#include "host/MessageStorage.h"
#include "host/ObjectTable.h"
#include "host/ObjectTime.h"
#include "host/Outcomes.h"
#include "host/Primitives.h"
#include "host/Regions.h"
#include "host/ServiceManager.h"
#include "platform/EntryTable.h"
#include "platform/ObjectImage.h"
#include "platform/Types.h"

namespace host {

// A lifecycle reply: the object and its two words.
struct Reply {
    ObjectId oid;
    int32_t word0;
    int32_t status;
};

// One emulated robot system, a value: made, used and let go. It owns all
// the state a run has: its objects and queue, its clock, services, console
// and log, outcomes, regions, medium and the primitives its devices
// answer. The code below it is handed it; only the platform's own calls,
// which take no system, reach it through Current().
class System {
  public:
    // Made, it is the current system until it is let go (then the one
    // current before it is again).
    System();
    ~System();
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    host::Clock& Clock() { return clock_; }
    const host::Clock& Clock() const { return clock_; }
    host::Console& Console() { return console_; }
    ServiceManager& Services() { return services_; }
    const ServiceManager& Services() const { return services_; }
    host::Outcomes& Outcomes() { return outcomes_; }
    RegionTable& Regions() { return regions_; }
    MediumState& Medium() { return medium_; }
    host::MediumTime& MediumTime() { return mediumTime_; }
    PrimitiveTable& Primitives() { return primitives_; }
    MessageSpares& Messages() { return messages_; }

    // The identifiers of objects loaded from now on.
    void SetObjectIdPlan(const ObjectIdPlan& plan) { objects_.SetObjectIdPlan(plan); }
    // Loads the object image at `path` as the object `name` (see
    // host/ObjectLoader.h): false, one line in `refusal`, when the image
    // cannot be read or is refused. Otherwise the object has its identifier
    // and its table, and messages to it go through that table.
    bool Load(const std::string& name, const std::string& path, std::string* refusal) {
        return objects_.Load(name, path, refusal);
    }
    // Takes an image already in this process (its static initialisation
    // done) as the object `name`, with the same checks; `table` is what
    // StartupEntry hands over.
    bool Adopt(const std::string& name, const ObjectImage& image, const EntryPair* table,
               void* handle, std::string* refusal) {
        return objects_.Adopt(name, image, table, handle, refusal);
    }
    bool Loaded() const { return !objects_.Objects().empty(); }
    // The loaded objects in the order they were loaded.
    const std::vector<LoadedObject>& Objects() const { return objects_.Objects(); }
    // The loaded object of that identifier, or null.
    const LoadedObject* Object(ObjectId oid) const { return objects_.Find(oid); }
    // The identifier the object being loaded gets (for OObject's
    // construction in its static initialisation); outside a load, the one
    // the next object adopted gets (an object linked into the program has
    // run its static initialisation before main).
    ObjectId ObjectBeingLoaded() const { return objects_.ObjectBeingLoaded(); }
    // Called by StartupEntry: the table of the object being loaded.
    const EntryPair* TableBeingLoaded() const { return objects_.TableBeingLoaded(); }
    void TakeEntryTable(const EntryPair* table, int pairs) {
        objects_.TakeEntryTable(table, pairs);
    }
    // The loaded object whose entry is running, else OBJECT_ID_UNDEF.
    ObjectId Running() const { return running_; }
    // The sender of the notification whose entry is running, else
    // OBJECT_ID_UNDEF.
    ObjectId NotifySender() const { return handlingNotify_ ? notifySender_ : OBJECT_ID_UNDEF; }

    void AddObject(ObjectId oid, HostObject* object) { objects_.AddHostObject(oid, object); }
    void RemoveObject(ObjectId oid) { objects_.RemoveHostObject(oid); }
    bool IsHostObject(ObjectId oid) const { return objects_.FindHostObject(oid) != nullptr; }

    // Queues a message for an object at the clock's present time (or the
    // time a PostTime in force gives); messages are delivered in the order of
    // their times, those of one time in the order posted.
    // Each returns the message's place in the queue, for IsQueued.
    uint64_t Post(ObjectId target, std::vector<uint8_t> message);
    uint64_t PostAt(SimTime time, ObjectId target, std::vector<uint8_t> message) {
        return queue_.PostAt(time, target, std::move(message));
    }
    // The message is still waiting to be delivered.
    bool IsQueued(uint64_t posted) const { return queue_.IsQueued(posted); }
    // Delivers the next message, once the clock has come to its time; false
    // when the queue is empty.
    bool DeliverOne();
    // Delivers until the queue is empty.
    void RunUntilIdle();
    // Delivers every message of a time up to `time`, then brings the clock there.
    void RunUntil(SimTime time);
    size_t Pending() const { return queue_.Pending(); }
    // The time of the next message; false when there is none.
    bool NextTime(SimTime* time) const { return queue_.NextTime(time); }

    // The object was destroyed: nothing more reaches it. A message to it is
    // dropped (a notification's regions released) and counted.
    void MarkDestroyed(ObjectId oid) { objects_.MarkDestroyed(oid); }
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

    // The queue, for PostTime.
    MessageQueue& Queue() { return queue_; }

  private:
    // Dispatch (host/Dispatch.cpp).
    void Deliver(ObjectId target, const std::vector<uint8_t>& bytes);
    void Fault(const std::string& text);
    void DeliverToObject(LoadedObject& object, const std::vector<uint8_t>& bytes);
    void Drop(ObjectId target, const std::vector<uint8_t>& bytes);
    void ChargeAnswer(ObjectId target, const std::vector<uint8_t>& message);

    ObjectTable objects_;
    MessageQueue queue_;
    ObjectId running_ = OBJECT_ID_UNDEF;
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
    // Declared in the order they may need one another at the end: the
    // regions and messages last to go.
    MessageSpares messages_;
    RegionTable regions_;
    host::Clock clock_;
    host::Console console_;
    host::Outcomes outcomes_;
    MediumState medium_;
    host::MediumTime mediumTime_;
    PrimitiveTable primitives_;
    ServiceManager services_;
    System* previous_ = nullptr;
};

// The current system: the one the objects' calls of the platform reach
// (OPENR::, their platform classes, the medium's wrapped stream calls),
// which take no system of their own. The process's one global.
System& Current();
// The current system, or null before one is made and after the last is
// let go (an object's statics are built and destroyed then).
System* CurrentSystem();

// While it lives, messages posted go into the queue at `time` instead of
// the clock's present time: a camera sends what it captures at the frame's
// time, whatever the moment it learnt that an observer wanted it.
class PostTime {
  public:
    PostTime(System& system, SimTime time);
    ~PostTime();
    PostTime(const PostTime&) = delete;
    PostTime& operator=(const PostTime&) = delete;

  private:
    System& system_;
    bool wasSet_;
    SimTime was_;
};

}  // namespace host

#endif
