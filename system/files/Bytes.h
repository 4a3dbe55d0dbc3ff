// Little-endian words in host memory: the layout of the platform's records,
// messages and files whatever the host's byte order, read and written a
// byte at a time so that no address needs to be aligned.
#ifndef VEDROLUX_FILES_BYTES_H
#define VEDROLUX_FILES_BYTES_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace files {

inline uint32_t LoadLittle32(const uint8_t* bytes) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    return value;
}

inline uint16_t LoadLittle16(const uint8_t* bytes) {
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

inline void StoreLittle32(uint8_t* bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

inline void AppendLittle32(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline void AppendLittle16(std::vector<uint8_t>& bytes, uint16_t value) {
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

}  // namespace files

#endif
