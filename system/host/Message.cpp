#include "host/Message.h"

#include <cstring>

#include "host/MessageStorage.h"
#include "platform/Console.h"

namespace host {

namespace {

// A message's words are in the CPU's own byte order, as a robot's platform
// writes them; copied by bytes, so no word needs to be aligned.
void AppendWord(std::vector<uint8_t>& bytes, int32_t value) {
    uint8_t word[4];
    std::memcpy(word, &value, sizeof word);
    bytes.insert(bytes.end(), word, word + sizeof word);
}

int32_t LoadWord(const uint8_t* p) {
    int32_t value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

void StoreWord(uint8_t* p, int32_t value) { std::memcpy(p, &value, sizeof value); }

}  // namespace

// Room for the header and a few words at once: a message is one allocation,
// not one for every doubling of its bytes.
const size_t MESSAGE_ROOM = 64;

MessageBuilder::MessageBuilder(Selector selector, int32_t kind, ObjectId sender)
    : bytes_(TakeMessageStorage()) {
    bytes_.reserve(MESSAGE_ROOM);
    AppendWord(bytes_, selector);
    AppendWord(bytes_, kind);
    AppendWord(bytes_, sender);
    AppendWord(bytes_, 0);
}

MessageBuilder& MessageBuilder::Word(int32_t value) {
    AppendWord(bytes_, value);
    StoreWord(&bytes_[12], LoadWord(&bytes_[12]) + 1);
    return *this;
}

std::vector<uint8_t> MessageBuilder::Take() { return std::move(bytes_); }

void LogWrongKind(const char* handler, int32_t kind, const char* expected) {
    SysLog(1, "%s : message of kind %d is not %s", handler, static_cast<int>(kind), expected);
}

int32_t MessageReader::Header(int index) const { return LoadWord(bytes_ + 4 * index); }

bool MessageReader::Payload(int32_t index, int32_t* value) const {
    if (index < 0 || index >= PayloadWords()) return false;
    *value = LoadWord(bytes_ + 4 * (MESSAGE_HEADER_WORDS + index));
    return true;
}

}  // namespace host
