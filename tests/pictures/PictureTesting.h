// Helpers of the picture reader tests: the fixtures' pixel formula, PNG's
// checksum, and what a call prints on standard error.
#ifndef VEDROLUX_TESTS_PICTURES_PICTURETESTING_H
#define VEDROLUX_TESTS_PICTURES_PICTURETESTING_H

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

#include "pictures/Picture.h"
#include "tests/support/ObjectOnHost.h"

namespace picturetesting {

// The 5 x 3 fixtures were made with these values.
inline int FixtureR(int x, int y) { return 10 + 40 * x + 3 * y; }
inline int FixtureG(int x, int y) { return 200 - 50 * y + x; }
inline int FixtureB(int x, int y) { return 7 + 17 * x + 61 * y; }

// CRC-32 as PNG chunks carry it.
inline uint32_t Crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

// Counts the pictures it is asked to begin, and keeps no pixel.
class BeginCounter : public pictures::PictureSink {
  public:
    bool Begin(int32_t, int32_t, std::string*) override {
        ++begun;
        return true;
    }
    void Row(const uint8_t*) override {}
    int begun = 0;
};

// What `call` writes on file descriptor 2.
template <typename Call>
std::string StandardError(Call call) {
    testsupport::ScratchDir scratch;
    const std::string path = scratch.File("stderr");
    std::fflush(stderr);
    const int saved = dup(2);
    FILE* capture = std::fopen(path.c_str(), "wb");
    dup2(fileno(capture), 2);
    call();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::fclose(capture);
    return testsupport::ReadFile(path);
}

}  // namespace picturetesting

#endif
