// The emulated robot system: one load of the object, a queue of messages
// delivered one at a time (the cooperative model), and the host's own objects.
#ifndef VEDROLUX_HOST_SYSTEM_H
#define VEDROLUX_HOST_SYSTEM_H

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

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

    // Queues a message for the object; it is delivered in order.
    void Post(ObjectId target, std::vector<uint8_t> message);
    // Delivers the next message; false when the queue is empty.
    bool DeliverOne();
    // Delivers until the queue is empty.
    void RunUntilIdle();
    size_t Pending() const { return queue_.size(); }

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
    System() = default;
    struct Queued {
        ObjectId target;
        std::vector<uint8_t> bytes;
    };
    EntryFunction Lookup(Selector selector) const;
    void Fault(const std::string& text);

    const EntryPair* table_ = nullptr;
    int pairs_ = 0;
    std::map<ObjectId, HostObject*> objects_;
    std::deque<Queued> queue_;
    int finishes_ = 0;
    std::vector<Reply> replies_;
    int64_t deliveredToObject_ = 0;
    std::vector<std::string> faults_;
};

}  // namespace host

#endif
