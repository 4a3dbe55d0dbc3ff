#include "host/MessageStorage.h"

#include <cstddef>
#include <utility>

#include "host/System.h"

namespace host {

namespace {

// As many as are ever waiting at once in a run, and no more: a burst of
// messages leaves no more than this behind.
const size_t KEPT_MESSAGES = 64;

std::vector<std::vector<uint8_t>>& Spare() { return Current().Messages().spare; }

}  // namespace

std::vector<uint8_t> TakeMessageStorage() {
    std::vector<std::vector<uint8_t>>& spare = Spare();
    if (spare.empty()) return std::vector<uint8_t>();
    std::vector<uint8_t> bytes = std::move(spare.back());
    spare.pop_back();
    bytes.clear();
    return bytes;
}

void ReturnMessageStorage(std::vector<uint8_t>* bytes) {
    std::vector<std::vector<uint8_t>>& spare = Spare();
    if (bytes->capacity() == 0 || spare.size() >= KEPT_MESSAGES) return;
    if (spare.capacity() == 0) spare.reserve(KEPT_MESSAGES);
    spare.push_back(std::move(*bytes));
    bytes->clear();
}

}  // namespace host
