// How a picture of another shape becomes the camera's picture: cut to the
// camera's shape and scaled to cover it, as a camera would see the scene
// (crop); scaled whole to fit inside it with black borders (pad); or
// scaled to it whatever its shape (stretch).
#ifndef VEDROLUX_PICTURES_PICTUREFIT_H
#define VEDROLUX_PICTURES_PICTUREFIT_H

#include <cstdint>
#include <memory>
#include <string>

#include "pictures/Picture.h"

namespace pictures {

enum PictureFit { FIT_CROP, FIT_PAD, FIT_STRETCH };

// "crop", "pad" or "stretch"; false for anything else.
bool ParsePictureFit(const std::string& text, PictureFit* fit);
const char* PictureFitName(PictureFit fit);

// The part of the source a fitted picture shows, and where in the target
// that part lands, in pixels.
struct FitGeometry {
    int32_t sourceX, sourceY, sourceWidth, sourceHeight;
    int32_t targetX, targetY, targetWidth, targetHeight;
};
// For a source of sw x sh into a target of tw x th, all at least 1. The
// cut or the border is centred, an odd pixel left over going to the right
// or the bottom; sides are rounded to the nearest pixel and are at least 1.
FitGeometry FitPicture(int32_t sw, int32_t sh, int32_t tw, int32_t th, PictureFit fit);

// Scales a picture to a fixed size as `fit` says, by area averaging.
class FittingScaler : public PictureSink {
  public:
    FittingScaler(int32_t width, int32_t height, PictureFit fit);
    bool Begin(int32_t width, int32_t height, std::string* error) override;
    void Row(const uint8_t* rgb) override;
    // The target, complete once every source row has come.
    RgbPicture& Picture() { return target_; }

  private:
    RgbPicture target_;
    PictureFit fit_;
    FitGeometry geometry_ = {};
    int32_t sourceRow_ = 0;
    std::unique_ptr<PictureScaler> scaler_;
};

}  // namespace pictures

#endif
