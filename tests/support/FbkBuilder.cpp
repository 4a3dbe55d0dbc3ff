/*
 * Lays out a block of four layers from their shapes and lets a test change single bytes of it. The
 * constructor fixes each layer's offset, fills the records and zeroes the data; At, and SetTag
 * through it, then find bytes by those stored shapes and offsets, not by what the records say.
 */
#include "tests/support/FbkBuilder.h"

#include <cstdio>
#include <stdexcept>

namespace testsupport {

int32_t RowBytes(const LayerShape& shape) {
    switch (shape.format) {
        case 19:
            return 3 * shape.width;
        case 24:
            return 6 * shape.width;
        case 20:
            return shape.width;
        default:
            return 0;
    }
}

void PutWord(std::vector<uint8_t>& bytes, size_t offset, int32_t value) {
    uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes.at(offset + i) = static_cast<uint8_t>(v >> (8 * i));
}

FbkBuilder FbkBuilder::Standard(int32_t width, int32_t height, uint32_t frameNumber) {
    const LayerShape layers[4] = {{24, width, height},
                                  {19, width / 2, height / 2},
                                  {19, width / 4, height / 4},
                                  {20, width / 2, height / 2}};
    return FbkBuilder(layers, frameNumber);
}

FbkBuilder::FbkBuilder(const LayerShape (&layers)[4], uint32_t frameNumber) {
    // Data starts after the four records, at byte 320. Standard(16, 8) puts the layers at 320,
    // 1088, 1184 and 1208 and ends at 1240. A layer of another format takes no bytes, so the next
    // one shares its offset.
    size_t offset = 192 + 4 * 32;
    for (int k = 0; k < 4; ++k) {
        shapes_[k] = layers[k];
        offsets_[k] = static_cast<int32_t>(offset);
        offset += static_cast<size_t>(RowBytes(layers[k])) * static_cast<size_t>(layers[k].height);
    }
    bytes_.assign(offset, 0);
    for (int k = 0; k < 4; ++k) {
        size_t record = 192 + 32 * k;
        PutWord(bytes_, record + 0, layers[k].format);
        PutWord(bytes_, record + 8, static_cast<int32_t>(frameNumber));
        PutWord(bytes_, record + 12, offsets_[k]);
        PutWord(bytes_, record + 20, layers[k].width);
        PutWord(bytes_, record + 24, layers[k].height);
    }
}

uint8_t& FbkBuilder::At(int layer, int sub, int x, int y) {
    const LayerShape& s = shapes_[layer];
    // Bands lie side by side within a row, each s.width bytes long. Only the end of the block is
    // checked: an x past the width lands in the next band or row.
    size_t index = static_cast<size_t>(offsets_[layer]) + static_cast<size_t>(y) * RowBytes(s) +
                   static_cast<size_t>(sub) * s.width + x;
    return bytes_.at(index);
}

void FbkBuilder::SetRecordWord(int layer, int offset, int32_t value) {
    // Changes the record alone: after a new data offset at word 12, At and DataOffset still use
    // the old place.
    PutWord(bytes_, 192 + 32 * layer + offset, value);
}

void FbkBuilder::SetTag(uint16_t fieldCounter, const uint8_t (&bytes4to11)[8]) {
    int last = shapes_[0].height - 1;
    // Low byte first: 0x1234 is stored as 0x34, 0x12. Columns 2 and 3 keep what they held.
    At(0, 0, 0, last) = static_cast<uint8_t>(fieldCounter & 0xFF);
    At(0, 0, 1, last) = static_cast<uint8_t>(fieldCounter >> 8);
    for (int i = 0; i < 8; ++i) At(0, 0, 4 + i, last) = bytes4to11[i];
}

void FbkBuilder::WriteFile(const std::string& path) const {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) throw std::runtime_error("cannot create " + path);
    std::fwrite(bytes_.data(), 1, bytes_.size(), file);
    std::fclose(file);
}

}  // namespace testsupport
