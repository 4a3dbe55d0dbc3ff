// The storage of the emulated system's messages, reused: a message's bytes,
// once delivered, come back here with their room kept, and a later message
// is built in them, so that a steady run allocates none.
#ifndef VEDROLUX_HOST_MESSAGESTORAGE_H
#define VEDROLUX_HOST_MESSAGESTORAGE_H

#include <cstdint>
#include <vector>

namespace host {

// A system's spare message bytes.
struct MessageSpares {
    std::vector<std::vector<uint8_t>> spare;
};

// Of the current system (a message is built by the platform's calls and
// the host's alike).

// Empty bytes, with the room of a message delivered before when there is one.
std::vector<uint8_t> TakeMessageStorage();
// The bytes of a message nobody reads any more.
void ReturnMessageStorage(std::vector<uint8_t>* bytes);

}  // namespace host

#endif
