/*
 * Keeps the current system and decides the time a posted message gets. Each System remembers the
 * one before it and puts it back when it ends, so nested systems must end in reverse order.
 * PostTime nests the same way over the queue's post time.
 */
#include "host/System.h"

#include <cstdio>
#include <cstdlib>

#include "host/HostIds.h"

namespace host {

namespace {

// The current system, for the platform's calls that take none.
System* current = nullptr;

}  // namespace

System::System() : services_(*this), previous_(current) {
    AddObject(OBJECT_ID_SERVICE_MANAGER, &services_);
    current = this;
}

System::~System() { current = previous_; }

System* CurrentSystem() { return current; }

System& Current() {
    if (current == nullptr) {
        std::fprintf(stderr, "host: a platform call with no emulated system made\n");
        std::abort();
    }
    return *current;
}

uint64_t System::Post(ObjectId target, std::vector<uint8_t> message) {
    // ChargeAnswer comes first, so any time it adds to the clock is already in the time read
    // below.
    ChargeAnswer(target, message);
    SimTime time;
    if (!queue_.PostTimeSet(&time)) time = clock_.Now();
    return queue_.PostAt(time, target, std::move(message));
}

bool System::HasEntry(ObjectId oid, Selector selector) const {
    const LoadedObject* object = Object(oid);
    return object != nullptr && ObjectTable::Lookup(*object, selector) != nullptr;
}

PostTime::PostTime(System& system, SimTime time) : system_(system), was_(0) {
    wasSet_ = system_.Queue().PostTimeSet(&was_);
    system_.Queue().SetPostTime(true, time);
}

PostTime::~PostTime() { system_.Queue().SetPostTime(wasSet_, was_); }

}  // namespace host
