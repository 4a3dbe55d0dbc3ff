/*
 * Keeps waiting messages in one map sorted by time and posting number, and a second map from that
 * number to the time, which answers IsQueued. PostAt adds an entry to both and TakeNext removes it
 * from both, so they stay in step. Emptied map nodes go to two spare lists through KeepNode, and
 * PostAt refills them before it allocates new ones.
 */
#include "host/MessageQueue.h"

namespace host {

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

uint64_t MessageQueue::PostAt(SimTime time, ObjectId target, std::vector<uint8_t> message) {
    // Numbers rise by one from 0, so no two keys are equal: posts at times 5, 3 and 5 get (5,0),
    // (3,1) and (5,2), and leave as numbers 1, 0, 2.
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

bool MessageQueue::TakeNext(SimTime* time, ObjectId* target, std::vector<uint8_t>* bytes) {
    if (queue_.empty()) return false;
    Queue::node_type node = queue_.extract(queue_.begin());
    *time = node.key().first;
    *target = node.mapped().target;
    *bytes = std::move(node.mapped().bytes);
    // Must come before the next line, which moves away the node whose key is read here.
    KeepNode(&spareTimes_, times_.extract(node.key().second));
    KeepNode(&spareQueued_, std::move(node));
    return true;
}

bool MessageQueue::NextTime(SimTime* time) const {
    if (queue_.empty()) return false;
    *time = queue_.begin()->first.first;
    return true;
}

// Writes `time` even when nothing is set, so the result tells whether it counts.
bool MessageQueue::PostTimeSet(SimTime* time) const {
    *time = postTime_;
    return postTimeSet_;
}

void MessageQueue::SetPostTime(bool set, SimTime time) {
    postTimeSet_ = set;
    postTime_ = time;
}

}  // namespace host
