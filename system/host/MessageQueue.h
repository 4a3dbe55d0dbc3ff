// A system's queue: messages ordered by their simulated time, those of one
// time in the order posted, with the nodes of messages taken kept for the
// next ones posted (a steady run allocates no node).
#ifndef VEDROLUX_HOST_MESSAGEQUEUE_H
#define VEDROLUX_HOST_MESSAGEQUEUE_H

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "host/Clock.h"
#include "platform/Types.h"

namespace host {

class MessageQueue {
  public:
    // Queues the message at `time`; its place in the queue, for IsQueued.
    uint64_t PostAt(SimTime time, ObjectId target, std::vector<uint8_t> message);
    // The message is still waiting to be taken.
    bool IsQueued(uint64_t posted) const { return times_.count(posted) != 0; }
    // Takes the first message out: its time, its target and its bytes;
    // false when the queue is empty.
    bool TakeNext(SimTime* time, ObjectId* target, std::vector<uint8_t>* bytes);
    size_t Pending() const { return queue_.size(); }
    // The time of the next message; false when there is none.
    bool NextTime(SimTime* time) const;
    // While set, messages posted at the present time go in at `time`
    // instead (see PostTime in host/System.h).
    bool PostTimeSet(SimTime* time) const;
    void SetPostTime(bool set, SimTime time);

  private:
    struct Queued {
        ObjectId target;
        std::vector<uint8_t> bytes;
    };
    using Queue = std::map<std::pair<SimTime, uint64_t>, Queued>;
    using Times = std::map<uint64_t, SimTime>;
    // By time, then by the order of posting.
    Queue queue_;
    // The time each waiting message was posted for, by its place.
    Times times_;
    std::vector<Queue::node_type> spareQueued_;
    std::vector<Times::node_type> spareTimes_;
    uint64_t posted_ = 0;
    bool postTimeSet_ = false;
    SimTime postTime_ = 0;
};

}  // namespace host

#endif
