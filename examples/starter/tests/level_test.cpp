// The light meter's reading of a block, against a block built by hand: a
// 192-byte header, four 32-byte layer records, LAYER_L's data after them.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <vector>

#include "lightmeter/Level.h"

namespace {

int failures = 0;

void Check(bool holds, const char* what) {
    if (holds) return;
    printf("FAILED: %s\n", what);
    ++failures;
}

void Put32(std::vector<uint8_t>* bytes, size_t at, int32_t value) {
    for (int i = 0; i < 4; ++i) (*bytes)[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

// LAYER_L 3 x 2, format 19: rows of Y, Cr, Cb; Y 10, 20, 30 then 40, 50, 61.
std::vector<uint8_t> Block() {
    std::vector<uint8_t> block(320 + 18, 0);
    const size_t record = 192 + 2 * 32;
    Put32(&block, record + 0, 19);
    Put32(&block, record + 12, 320);
    Put32(&block, record + 20, 3);
    Put32(&block, record + 24, 2);
    const uint8_t rows[2][9] = {{10, 20, 30, 99, 99, 99, 7, 7, 7}, {40, 50, 61, 99, 99, 99, 7, 7, 7}};
    memcpy(&block[320], rows[0], 9);
    memcpy(&block[329], rows[1], 9);
    return block;
}

}  // namespace

int main() {
    std::vector<uint8_t> block = Block();
    uint32_t mean = 0;
    // (10 + 20 + 30 + 40 + 50 + 61) / 6 = 35.17: 35; Cr and Cb are not luminance.
    Check(MeanLuminance(&block[0], block.size(), &mean) && mean == 35, "the mean of the Y samples");
    Check(!MeanLuminance(&block[0], block.size() - 1, &mean), "the data one byte past the room");
    Put32(&block, 192 + 2 * 32, 24);
    Check(!MeanLuminance(&block[0], block.size(), &mean), "a layer of another format");

    uint8_t record[LEVEL_RECORD_SIZE];
    WriteLevelRecord(record, 2, 35, 0x1234, 200);
    const uint8_t expected[LEVEL_RECORD_SIZE] = {2, 0, 0, 0, 35, 0, 0, 0, 0x34, 0x12, 0, 0, 200, 0, 0, 0};
    Check(memcmp(record, expected, sizeof record) == 0, "the record, little-endian");

    // The first frame sets the level; the next moves it an eighth of the way.
    Check(Smoothed(0, 100, 1) == 25600, "the first frame's level");
    Check(Smoothed(25600, 20, 2) == 25600 - (25600 - 5120) / 8, "a darker frame's");
    Check(Smoothed(5120, 100, 3) == 5120 + (25600 - 5120) / 8, "a brighter frame's");
    if (failures == 0) printf("the light meter reads the block built by hand\n");
    return failures == 0 ? 0 : 1;
}
