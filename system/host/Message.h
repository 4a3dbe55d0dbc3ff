// The bytes of a message as the emulated system carries them.
//
// Word 0 is the selector of the entry it goes to, word 1 its kind (the
// lifecycle event, the readiness code, the connect request), word 2 the
// sender's ObjectId, word 3 the number of payload words that follow. All
// words are 32-bit, in the CPU's own byte order (a robot's platform writes
// them so), at any address.
#ifndef VEDROLUX_HOST_MESSAGE_H
#define VEDROLUX_HOST_MESSAGE_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Types.h"

namespace host {

const int MESSAGE_HEADER_WORDS = 4;

// Kinds of the messages between subjects, observers and the service manager.
const int32_t MESSAGE_CONNECT = 1;
const int32_t MESSAGE_DISCONNECT = 2;
const int32_t MESSAGE_ANSWER = 5;
const int32_t MESSAGE_NOTIFY = 6;
// To a subject once its observer accepted the connection: where that
// observer takes notifications, so that it can be sent frames it has not
// asked for before its first readiness, as after a READY_OFF.
const int32_t MESSAGE_CONNECTED = 7;

// Answers to the service manager say which end answered.
const int32_t ANSWER_FROM_SUBJECT = 1;
const int32_t ANSWER_FROM_OBSERVER = 2;

// A handler given a message of another kind than it handles reports it in
// the system log, one line: "<handler> : message of kind <k> is not <what>".
void LogWrongKind(const char* handler, int32_t kind, const char* expected);

class MessageBuilder {
  public:
    MessageBuilder(Selector selector, int32_t kind, ObjectId sender);
    MessageBuilder& Word(int32_t value);
    std::vector<uint8_t> Take();

  private:
    std::vector<uint8_t> bytes_;
};

// Reads the words of a message in place.
class MessageReader {
  public:
    explicit MessageReader(const void* message) : bytes_(static_cast<const uint8_t*>(message)) {}

    Selector TargetSelector() const { return Header(0); }
    int32_t Kind() const { return Header(1); }
    ObjectId Sender() const { return Header(2); }
    int32_t PayloadWords() const { return Header(3); }
    // Payload word `index`; false when the message has no such word.
    bool Payload(int32_t index, int32_t* value) const;

  private:
    int32_t Header(int index) const;
    const uint8_t* bytes_;
};

}  // namespace host

#endif
