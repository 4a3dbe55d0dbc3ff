#include "tools/cdt/DetectionPicture.h"

#include "imagefile/ColourConversion.h"
#include "tools/cdt/Measure.h"

namespace cdt {

namespace {

const uint8_t FOUND[3] = {0, 255, 0};
const uint8_t MISSED[3] = {255, 0, 255};
const uint8_t FALSE_FOUND[3] = {255, 0, 0};

}  // namespace

host::RgbPicture DetectionPicture(const MarkedFrame& frame, const host::ColorChannel& channel) {
    host::RgbPicture picture;
    picture.width = DETECTION_SCALE * frame.width;
    picture.height = DETECTION_SCALE * frame.height;
    picture.rgb.assign(3 * static_cast<size_t>(picture.width) * picture.height, 0);
    for (int32_t y = 0; y < frame.height; ++y) {
        for (int32_t x = 0; x < frame.width; ++x) {
            const size_t i = static_cast<size_t>(y) * frame.width + x;
            uint8_t rgb[3];
            colourconversion::YCrCbToRGB(frame.y[i], frame.cr[i], frame.cb[i], rgb[0], rgb[1],
                                         rgb[2]);
            const bool detected = Detects(channel, frame.y[i], frame.cr[i], frame.cb[i]);
            const uint8_t* tint = nullptr;
            if (frame.marks[i] == MARK_TARGET) tint = detected ? FOUND : MISSED;
            if (frame.marks[i] == MARK_OTHER && detected) tint = FALSE_FOUND;
            if (tint != nullptr)
                for (int k = 0; k < 3; ++k) rgb[k] = static_cast<uint8_t>((rgb[k] + tint[k]) / 2);
            for (int32_t dy = 0; dy < DETECTION_SCALE; ++dy)
                for (int32_t dx = 0; dx < DETECTION_SCALE; ++dx) {
                    uint8_t* pixel =
                        picture.Pixel(DETECTION_SCALE * x + dx, DETECTION_SCALE * y + dy);
                    pixel[0] = rgb[0];
                    pixel[1] = rgb[1];
                    pixel[2] = rgb[2];
                }
        }
    }
    return picture;
}

}  // namespace cdt
