#include "host/Message.h"

#include <cstring>

#include "platform/Console.h"

namespace host {

namespace {

void AppendWord(std::vector<uint8_t>& bytes, int32_t value) {
    uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

int32_t LoadWord(const uint8_t* p) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(p[i]) << (8 * i);
    return static_cast<int32_t>(v);
}

}  // namespace

// Room for the header and a few words at once: a message is one allocation,
// not one for every doubling of its bytes.
const size_t MESSAGE_ROOM = 64;

MessageBuilder::MessageBuilder(Selector selector, int32_t kind, ObjectId sender) {
    bytes_.reserve(MESSAGE_ROOM);
    AppendWord(bytes_, selector);
    AppendWord(bytes_, kind);
    AppendWord(bytes_, sender);
    AppendWord(bytes_, 0);
}

MessageBuilder& MessageBuilder::Word(int32_t value) {
    AppendWord(bytes_, value);
    int32_t count = LoadWord(&bytes_[12]) + 1;
    for (int i = 0; i < 4; ++i)
        bytes_[12 + i] = static_cast<uint8_t>(static_cast<uint32_t>(count) >> (8 * i));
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
