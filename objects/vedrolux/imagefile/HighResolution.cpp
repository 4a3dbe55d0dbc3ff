// The double-resolution luminance rebuilt from a layer's detail bands.
#include "imagefile/HighResolution.h"

#include <stddef.h>
#include <new>

#include "intake/FbkBandView.h"
#include "platform/Console.h"

namespace {

// The out-arguments are 32-bit and one allocation holds the whole image.
const int64_t HIGH_RESOLUTION_MAX = 0x7FFFFFFF;

uint8_t Clip(int value) {
    if (value < 0) return 0;
    if (value > 255) return 255;
    return static_cast<uint8_t>(value);
}

}  // namespace

bool ReconstructHighResolution(const OFbkImageVectorData* block, int layer, uint8_t** image,
                               int32_t* width, int32_t* height) {
    // Logged under the name of the main class, whose step it is.
    static const char* const METHOD = "Vedrolux::ReconstructHighResolution()";
    *image = NULL;
    *width = 0;
    *height = 0;
    if (layer == LAYER_C) return false;
    if (layer < LAYER_H || layer > LAYER_C) {
        SysLog(1, "%s : %s %d", METHOD, "no such layer", layer);
        return false;
    }
    const FbkBandView y = BandView(block, layer, BAND_Y);
    const FbkBandView v = BandView(block, layer, BAND_VDETAIL);
    const FbkBandView h = BandView(block, layer, BAND_HDETAIL);
    const FbkBandView d = BandView(block, layer, BAND_DDETAIL);
    if (y.pointer == NULL || v.pointer == NULL || h.pointer == NULL ||
        d.pointer == NULL) {
        SysLog(1, "%s : %s %d", METHOD, "no luminance detail bands in layer", layer);
        return false;
    }
    const int64_t w = y.width;
    const int64_t rows = y.height;
    if (w < 0 || rows < 0 || 2 * w > HIGH_RESOLUTION_MAX || 2 * rows > HIGH_RESOLUTION_MAX ||
        4 * w * rows > HIGH_RESOLUTION_MAX) {
        SysLog(1, "%s : %s %d", METHOD, "image size out of range in layer", layer);
        return false;
    }

    uint8_t* out = new (std::nothrow) uint8_t[static_cast<size_t>(4 * w * rows)];
    if (out == NULL) return false;

    const ptrdiff_t outWidth = static_cast<ptrdiff_t>(2 * w);
    const ptrdiff_t yStride = static_cast<ptrdiff_t>(y.width) + y.skip;
    const ptrdiff_t vStride = static_cast<ptrdiff_t>(v.width) + v.skip;
    const ptrdiff_t hStride = static_cast<ptrdiff_t>(h.width) + h.skip;
    const ptrdiff_t dStride = static_cast<ptrdiff_t>(d.width) + d.skip;
    // The tag row is rebuilt like any other. A layer of no columns has
    // nothing to rebuild in any of its rows.
    for (ptrdiff_t row = 0; w > 0 && row < rows; ++row) {
        uint8_t* upper = out + 2 * row * outWidth;
        uint8_t* lower = upper + outWidth;
        for (ptrdiff_t x = 0; x < w; ++x) {
            // Y is the block's mean; the details, 128 meaning zero, its slopes.
            const int yy = y.pointer[row * yStride + x];
            const int d4 = v.pointer[row * vStride + x] - 128;
            const int d5 = h.pointer[row * hStride + x] - 128;
            const int d6 = d.pointer[row * dStride + x] - 128;
            upper[2 * x] = Clip(yy - d4 - d5 + d6);
            upper[2 * x + 1] = Clip(yy - d4 + d5 - d6);
            lower[2 * x] = Clip(yy + d4 - d5 - d6);
            lower[2 * x + 1] = Clip(yy + d4 + d5 + d6);
        }
    }
    *width = static_cast<int32_t>(2 * w);
    *height = static_cast<int32_t>(2 * rows);
    *image = out;
    return true;
}

void FreeHighResolution(uint8_t* image) { delete[] image; }
