// A marked frame: the LAYER_M samples the camera would classify, each with
// what its mask says of it. The samples come from a picture (made into a
// frame as the emulated camera makes one), a frame block (its own LAYER_M)
// or a raw dump of LAYER_H (LAYER_M rebuilt from it as the camera builds
// it); the mask is a picture of the same size: white the target, black
// not the target, anything else (grey) ignored.
#ifndef VEDROLUX_TOOLS_CDT_MARKEDFRAME_H
#define VEDROLUX_TOOLS_CDT_MARKEDFRAME_H

#include <cstdint>
#include <string>
#include <vector>

#include "pictures/Picture.h"
#include "pictures/PictureFit.h"

namespace cdt {

enum Mark : uint8_t { MARK_OTHER = 0, MARK_TARGET = 1, MARK_IGNORED = 2 };

// A mask pixel is white when its darkest component is at least this, black
// when its brightest is at most MASK_BLACK_MAX; JPEG masks keep their marks.
const int MASK_WHITE_MIN = 192;
const int MASK_BLACK_MAX = 63;

struct MarkedFrame {
    std::string picture;
    std::string mask;
    // LAYER_M's size in samples.
    int32_t width = 0;
    int32_t height = 0;
    // width * height samples each, rows top first.
    std::vector<uint8_t> y, cr, cb;
    std::vector<uint8_t> marks;

    size_t Samples() const { return marks.size(); }
};

// How pictures are made into frames: the LAYER_H size (also that of raw
// dumps; 0 x 0: the host camera's default for pictures, told by the length
// for raw dumps) and how a picture of another shape fits it, as the host
// camera's --fit.
struct Framing {
    int32_t width = 0;
    int32_t height = 0;
    pictures::PictureFit fit = pictures::FIT_CROP;
};

// The input's kind by its extension (any case): .png, .jpg/.jpeg, .ppm,
// .fbk or .raw; false for any other.
bool IsMarkableInput(const std::string& path);

// Loads the input and its mask. A picture and its mask must have the same
// size; both are fitted to twice `size` as the camera fits a picture (the
// border a pad leaves is ignored), and
// a LAYER_M sample is the target (or not) when all 16 mask pixels it comes
// from are. A frame block's or raw dump's mask has the size of its LAYER_H
// or of the picture (twice that); a sample is marked the same way from the
// mask pixels it covers. A raw dump's samples under the tag row are
// ignored: the tag took the place of their luminance. False with
// "PATH: reason" naming the input or the mask.
bool LoadMarkedFrame(const std::string& picture, const std::string& mask, Framing size,
                     MarkedFrame* frame, std::string* error);

// The marked frame of a picture already at twice a valid LAYER_H size and
// its mask of the same size, as LoadMarkedFrame makes it after scaling.
void MarkPicture(const pictures::RgbPicture& picture, const pictures::RgbPicture& mask, MarkedFrame* frame);

// What a mask pixel says.
Mark MarkOfPixel(const uint8_t* rgb);

}  // namespace cdt

#endif
