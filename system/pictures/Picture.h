// Pictures the emulated camera films: RGB, rows top first. Readers hand a
// decoded picture row by row to a PictureSink, so that a large picture is
// scaled to the camera's size without ever being held whole.
#ifndef VEDROLUX_PICTURES_PICTURE_H
#define VEDROLUX_PICTURES_PICTURE_H

#include <cstdint>
#include <string>
#include <vector>

namespace pictures {

// Longest side a picture file may have, either way.
const int32_t PICTURE_MAX_SIDE = 16384;
// The most pixels a picture file may decode to: 64 M (67 108 864, 8192 x
// 8192), a 64-megapixel photograph. Checked before anything is allocated
// for its pixels, so no picture file costs more than a few hundred MB.
const int64_t PICTURE_MAX_PIXELS = 64LL * 1024 * 1024;

struct RgbPicture {
    int32_t width = 0;
    int32_t height = 0;
    // width * height triples R, G, B; row y starts at 3 * width * y.
    std::vector<uint8_t> rgb;

    const uint8_t* Pixel(int32_t x, int32_t y) const {
        return &rgb[3 * (static_cast<size_t>(width) * y + x)];
    }
    uint8_t* Pixel(int32_t x, int32_t y) { return &rgb[3 * (static_cast<size_t>(width) * y + x)]; }
};

// False with "PATH: reason" unless both sides lie in 1 to PICTURE_MAX_SIDE
// and the picture has no more than PICTURE_MAX_PIXELS.
bool CheckPictureSize(const std::string& path, int64_t width, int64_t height, std::string* error);

class PictureSink {
  public:
    virtual ~PictureSink() = default;
    // The picture's size, before its first row; the readers have checked it
    // with CheckPictureSize. False with a reason (no memory) stops the read.
    virtual bool Begin(int32_t width, int32_t height, std::string* error) = 0;
    // The next row, top first: width triples R, G, B.
    virtual void Row(const uint8_t* rgb) = 0;
};

// Keeps the picture as it comes.
class PictureKeeper : public PictureSink {
  public:
    bool Begin(int32_t width, int32_t height, std::string* error) override;
    void Row(const uint8_t* rgb) override;
    // The rows received so far; the picture once all have come.
    RgbPicture& Picture() { return picture_; }
    bool Complete() const { return picture_.height > 0 && rows_ == picture_.height; }

  private:
    RgbPicture picture_;
    int32_t rows_ = 0;
};

// Scales the picture to a fixed size by area averaging: each target pixel is
// the mean of the source area it covers, source pixels weighted by the part
// of them it covers; exact integer weights, rounded to nearest once.
class PictureScaler : public PictureSink {
  public:
    PictureScaler(int32_t width, int32_t height);
    bool Begin(int32_t width, int32_t height, std::string* error) override;
    void Row(const uint8_t* rgb) override;
    // The scaled picture, complete once every source row has come.
    RgbPicture& Picture() { return target_; }
    bool Complete() const { return sourceHeight_ > 0 && sourceRow_ == sourceHeight_; }

  private:
    void EmitRow(int32_t row);

    RgbPicture target_;
    int32_t sourceWidth_ = 0;
    int32_t sourceHeight_ = 0;
    int32_t sourceRow_ = 0;
    // Horizontal pass: for each target column, the source columns it covers
    // and their weights (in units of 1 / target width of a source column).
    std::vector<int32_t> firstColumn_;
    std::vector<std::vector<int32_t>> columnWeights_;
    std::vector<uint64_t> scaledRow_;
    // Sums of the target row being built, weighted by row overlap.
    std::vector<uint64_t> sums_;
    int32_t targetRow_ = 0;
};

}  // namespace pictures

#endif
