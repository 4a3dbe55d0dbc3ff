// Colour layers and grey buffers as 24-bit BMP files.
#include "imagefile/BmpWriter.h"

#include <cstddef>

#include "imagefile/BmpStream.h"
#include "imagefile/ColourConversion.h"
#include "intake/FbkBandView.h"
#include "platform/Console.h"

bool BmpWriter::SaveLayer(const char* path, const OFbkImageVectorData* data, int layer) {
    static const char* const METHOD = "BmpWriter::SaveLayer()";
    // The colour detection layer has no colour bands; its images are SaveChannels'.
    if (layer == LAYER_C) return false;
    // A record beyond the fourth lies outside the block.
    if (layer < LAYER_H || layer > LAYER_C) {
        SysLog(1, "%s : %s %d", METHOD, "no such layer", layer);
        return false;
    }
    const FbkBandView y = BandView(data, layer, BAND_Y);
    const FbkBandView cr = BandView(data, layer, BAND_CR);
    const FbkBandView cb = BandView(data, layer, BAND_CB);
    if (y.pointer == nullptr || cr.pointer == nullptr || cb.pointer == nullptr) {
        SysLog(1, "%s : %s %d", METHOD, "no Y, Cr and Cb bands in layer", layer);
        return false;
    }
    BmpFileHeader fileHeader;
    BmpInfoHeader infoHeader;
    if (!FillBmpHeaders(y.width, y.height, fileHeader, infoHeader)) {
        SysLog(1, "%s : %s %d", METHOD, "image size out of range in layer", layer);
        return false;
    }

    // Each band steps by its own stride.
    const ptrdiff_t yStride = static_cast<ptrdiff_t>(y.width) + y.skip;
    const ptrdiff_t crStride = static_cast<ptrdiff_t>(cr.width) + cr.skip;
    const ptrdiff_t cbStride = static_cast<ptrdiff_t>(cb.width) + cb.skip;
    return WriteBmpFile(
        *this, path, fileHeader, infoHeader, [&](int32_t row, int32_t column, uint8_t(&bgr)[3]) {
            // Inline: the member would cost a call per pixel.
            colourconversion::YCrCbToRGB(
                y.pointer[row * yStride + column], cr.pointer[row * crStride + column],
                cb.pointer[row * cbStride + column], bgr[2], bgr[1], bgr[0]);
        });
}

bool BmpWriter::SaveGrey(const char* path, const uint8_t* pixels, int32_t width, int32_t height,
                         int32_t skip) {
    static const char* const METHOD = "BmpWriter::SaveGrey()";
    BmpFileHeader fileHeader;
    BmpInfoHeader infoHeader;
    if (!FillBmpHeaders(width, height, fileHeader, infoHeader)) {
        SysLog(1, "%s : %s %d x %d", METHOD, "image size out of range", width, height);
        return false;
    }
    // Null is allowed only where nothing is read: a failed reconstruction's 0 x 0.
    if (pixels == nullptr && width > 0 && height > 0) {
        SysLog(1, "%s : %s %d x %d", METHOD, "no pixels for", width, height);
        return false;
    }

    const ptrdiff_t stride = static_cast<ptrdiff_t>(width) + skip;
    return WriteBmpFile(*this, path, fileHeader, infoHeader,
                        [&](int32_t row, int32_t column, uint8_t(&bgr)[3]) {
                            const uint8_t v = pixels[row * stride + column];
                            bgr[0] = v;
                            bgr[1] = v;
                            bgr[2] = v;
                        });
}
