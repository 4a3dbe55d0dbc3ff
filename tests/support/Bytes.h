// Little-endian words in the bytes a test holds: a block, a record, a file
// read into a string. Reads are bounds-checked (std::out_of_range past the
// end), so a test of a short file fails instead of reading beyond it.
#ifndef VEDROLUX_TESTS_SUPPORT_BYTES_H
#define VEDROLUX_TESTS_SUPPORT_BYTES_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

template <typename Bytes>
uint32_t Word32At(const Bytes& bytes, size_t offset) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes.at(offset + i))) << (8 * i);
    return value;
}

// The same in memory the test knows to be long enough (a region's base).
inline uint32_t Word32At(const uint8_t* bytes, size_t offset) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(bytes[offset + i]) << (8 * i);
    return value;
}

inline void PutWord32(uint8_t* bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Little-endian words as the CPU holds them in memory: on a big-endian CPU
// the bytes of each 4-byte word the other way round (messages are written
// so).
inline std::vector<uint8_t> InCpuOrder(std::vector<uint8_t> little) {
    const uint32_t one = 1;
    uint8_t first;
    std::memcpy(&first, &one, 1);
    if (first == 0) {
        for (size_t i = 0; i + 4 <= little.size(); i += 4) {
            std::swap(little[i], little[i + 3]);
            std::swap(little[i + 1], little[i + 2]);
        }
    }
    return little;
}

}  // namespace testsupport

#endif
