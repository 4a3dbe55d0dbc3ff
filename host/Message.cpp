/*
 * Lays a message out as little-endian 32-bit words: selector, kind, sender, payload count, then
 * the payload. The builder appends in that order and keeps the count current after each word, so a
 * message can be taken at any point. The reader decodes the words in place.
 */
#include "host/Message.h"

#include <cstring>

#include "files/Bytes.h"
#include "host/MessageStorage.h"
#include "platform/Console.h"

namespace host {

namespace {

void AppendWord(std::vector<uint8_t>& bytes, int32_t value) {
    AppendLittle32(bytes, static_cast<uint32_t>(value));
}

int32_t LoadWord(const uint8_t* p) { return static_cast<int32_t>(LoadLittle32(p)); }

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
    // The count sits at byte 12, which holds only if the storage came empty. After two calls the
    // message is 24 bytes and the count is 2.
    int32_t count = LoadWord(&bytes_[12]) + 1;
    StoreLittle32(&bytes_[12], static_cast<uint32_t>(count));
    return *this;
}

// Leaves the builder without its header, so Word must not follow.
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
