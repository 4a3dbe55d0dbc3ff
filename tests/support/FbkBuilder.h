// Builds OFbkImageVectorData blocks byte by byte, independently of the
// object's readers: records at 192 + 32 * layer, layers one after another.
#ifndef VEDROLUX_TESTS_SUPPORT_FBKBUILDER_H
#define VEDROLUX_TESTS_SUPPORT_FBKBUILDER_H

#include <cstdint>
#include <string>
#include <vector>

struct OFbkImageVectorData;

namespace testsupport {

struct LayerShape {
    int32_t format;
    int32_t width;
    int32_t height;
};

// Bytes per row for the formats 19 (3 bands), 24 (6) and 20 (1); 0 otherwise.
int32_t RowBytes(const LayerShape& shape);

class FbkBuilder {
  public:
    // The usual frame: LAYER_H 24 at w x h, LAYER_M and LAYER_L 19 at half
    // and quarter size, LAYER_C 20 at LAYER_M's size.
    static FbkBuilder Standard(int32_t width, int32_t height, uint32_t frameNumber = 0);

    FbkBuilder(const LayerShape (&layers)[4], uint32_t frameNumber = 0);

    std::vector<uint8_t>& Bytes() { return bytes_; }
    const OFbkImageVectorData* Block() const {
        return reinterpret_cast<const OFbkImageVectorData*>(bytes_.data());
    }
    // Offset of the layer's first data byte in the block.
    int32_t DataOffset(int layer) const { return offsets_[layer]; }
    // The byte of band sub-row `sub` (0-based position in the row), column
    // x, row y of the layer.
    uint8_t& At(int layer, int sub, int x, int y);
    // Writes a little-endian word into the layer's record.
    void SetRecordWord(int layer, int offset, int32_t value);
    // Tag row of LAYER_H's first band: field counter and bytes 4 to 11.
    void SetTag(uint16_t fieldCounter, const uint8_t (&bytes4to11)[8]);
    // Fills every data byte of the layer with `f(sub, x, y)`.
    template <typename F>
    void Fill(int layer, F f) {
        const LayerShape& s = shapes_[layer];
        int subs = s.width == 0 ? 0 : RowBytes(s) / s.width;
        for (int y = 0; y < s.height; ++y)
            for (int sub = 0; sub < subs; ++sub)
                for (int x = 0; x < s.width; ++x)
                    At(layer, sub, x, y) = static_cast<uint8_t>(f(sub, x, y));
    }
    // Writes the block as a .fbk file.
    void WriteFile(const std::string& path) const;

  private:
    LayerShape shapes_[4];
    int32_t offsets_[4];
    std::vector<uint8_t> bytes_;
};

// Writes a little-endian 32-bit word at `offset`.
void PutWord(std::vector<uint8_t>& bytes, size_t offset, int32_t value);

}  // namespace testsupport

#endif
