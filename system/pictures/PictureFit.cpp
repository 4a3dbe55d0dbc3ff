/*
 * Works out which part of a source picture is shown and where it lands, and scales it there.
 * FittingScaler wraps a PictureScaler: Begin gets the geometry for the source's size and makes an
 * inner scaler for the part, Row passes on only what lies inside that part, and the row that
 * completes the inner scaler copies its result into the target.
 */
#include "pictures/PictureFit.h"

#include <algorithm>
#include <cstring>

namespace pictures {

namespace {

// a * b / c rounded to nearest, at least 1.
int32_t Scaled(int64_t a, int64_t b, int64_t c) {
    // Integer rounding with halves going up: 3 * 5 / 2 gives (30 + 2) / 4 = 8. The floor of 1
    // keeps a very thin picture from vanishing.
    return static_cast<int32_t>(std::max<int64_t>(1, (2 * a * b + c) / (2 * c)));
}

}  // namespace

bool ParsePictureFit(const std::string& text, PictureFit* fit) {
    // Matches against PictureFitName, so each name is spelled in one place; `fit` is left as it
    // was when none matches.
    for (PictureFit each : {FIT_CROP, FIT_PAD, FIT_STRETCH}) {
        if (text == PictureFitName(each)) {
            *fit = each;
            return true;
        }
    }
    return false;
}

const char* PictureFitName(PictureFit fit) {
    switch (fit) {
        case FIT_CROP:
            return "crop";
        case FIT_PAD:
            return "pad";
        default:
            return "stretch";
    }
}

FitGeometry FitPicture(int32_t sw, int32_t sh, int32_t tw, int32_t th, PictureFit fit) {
    // The whole source onto the whole target, which stands for stretch and for equal shapes.
    FitGeometry g = {0, 0, sw, sh, 0, 0, tw, th};
    // The source is wider than the target when sw / sh > tw / th.
    const bool wider = static_cast<int64_t>(sw) * th > static_cast<int64_t>(tw) * sh;
    // Cross products in 64 bits compare the two shapes exactly, with no division to round.
    const bool taller = static_cast<int64_t>(sw) * th < static_cast<int64_t>(tw) * sh;
    if (fit == FIT_CROP && wider) {
        // 1920 x 1080 cropped to 640 x 480 keeps 1080 * 640 / 480 = 1440 columns, starting at
        // column 240.
        g.sourceWidth = std::min(sw, Scaled(sh, tw, th));
        g.sourceX = (sw - g.sourceWidth) / 2;
    } else if (fit == FIT_CROP && taller) {
        g.sourceHeight = std::min(sh, Scaled(sw, th, tw));
        g.sourceY = (sh - g.sourceHeight) / 2;
    } else if (fit == FIT_PAD && wider) {
        // The same picture padded is 640 * 1080 / 1920 = 360 rows high, with 60 black rows above
        // and below.
        g.targetHeight = std::min(th, Scaled(tw, sh, sw));
        g.targetY = (th - g.targetHeight) / 2;
    } else if (fit == FIT_PAD && taller) {
        g.targetWidth = std::min(tw, Scaled(th, sw, sh));
        g.targetX = (tw - g.targetWidth) / 2;
    }
    return g;
}

FittingScaler::FittingScaler(int32_t width, int32_t height, PictureFit fit) : fit_(fit) {
    target_.width = width;
    target_.height = height;
}

bool FittingScaler::Begin(int32_t width, int32_t height, std::string* error) {
    geometry_ = FitPicture(width, height, target_.width, target_.height, fit_);
    scaler_.reset(new PictureScaler(geometry_.targetWidth, geometry_.targetHeight));
    sourceRow_ = 0;
    try {
        target_.rgb.assign(3 * static_cast<size_t>(target_.width) * target_.height, 0);
    } catch (const std::bad_alloc&) {
        *error = "no memory for a picture of " + std::to_string(target_.width) + " x " +
                 std::to_string(target_.height) + " pixels";
        return false;
    }
    return scaler_->Begin(geometry_.sourceWidth, geometry_.sourceHeight, error);
}

void FittingScaler::Row(const uint8_t* rgb) {
    // Counted even when the row is skipped, as the part's bounds are in the source's own row
    // numbers.
    const int32_t row = sourceRow_++;
    if (row < geometry_.sourceY || row >= geometry_.sourceY + geometry_.sourceHeight) return;
    scaler_->Row(rgb + 3 * static_cast<size_t>(geometry_.sourceX));
    // Rows after the completing one lie below the part and have returned above, so the copy is
    // made once.
    if (!scaler_->Complete()) return;
    // The scaled part in its place; the border stays black.
    const RgbPicture& part = scaler_->Picture();
    for (int32_t y = 0; y < part.height; ++y)
        std::memcpy(target_.Pixel(geometry_.targetX, geometry_.targetY + y), part.Pixel(0, y),
                    3 * static_cast<size_t>(part.width));
}

}  // namespace pictures
