// Colour layers and grey buffers as 24-bit BMP files.
#include "imagefile/BmpWriter.h"

#include <stddef.h>

#include "imagefile/BmpStream.h"
#include "imagefile/ColourConversion.h"
#include "intake/FbkBandView.h"
#include "platform/Console.h"

namespace {

// The pixels of a colour layer: its Y, Cr and Cb bands converted to RGB,
// each band stepping by its own stride.
class ColourPixels {
  public:
    // One row's bands, from their row's end.
    class Row {
      public:
        Row(const uint8_t* y, const uint8_t* cr, const uint8_t* cb) : y_(y), cr_(cr), cb_(cb) {}

        void operator()(ptrdiff_t column, uint8_t (&bgr)[3]) const {
            // Inline: the member would cost a call per pixel.
            colourconversion::YCrCbToRGB(y_[column], cr_[column], cb_[column], bgr[2], bgr[1],
                                         bgr[0]);
        }

      private:
        const uint8_t* y_;
        const uint8_t* cr_;
        const uint8_t* cb_;
    };

    ColourPixels(const FbkBandView& y, const FbkBandView& cr, const FbkBandView& cb)
        : y_(y.pointer),
          cr_(cr.pointer),
          cb_(cb.pointer),
          yStride_(static_cast<ptrdiff_t>(y.width) + y.skip),
          crStride_(static_cast<ptrdiff_t>(cr.width) + cr.skip),
          cbStride_(static_cast<ptrdiff_t>(cb.width) + cb.skip) {}

    Row RowEnd(int32_t row, int32_t width) const {
        return Row(y_ + row * yStride_ + width, cr_ + row * crStride_ + width,
                   cb_ + row * cbStride_ + width);
    }

  private:
    const uint8_t* y_;
    const uint8_t* cr_;
    const uint8_t* cb_;
    ptrdiff_t yStride_;
    ptrdiff_t crStride_;
    ptrdiff_t cbStride_;
};

// The pixels of a grey buffer: each byte v becomes v, v, v.
class GreyPixels {
  public:
    class Row {
      public:
        explicit Row(const uint8_t* end) : end_(end) {}

        void operator()(ptrdiff_t column, uint8_t (&bgr)[3]) const {
            const uint8_t v = end_[column];
            bgr[0] = v;
            bgr[1] = v;
            bgr[2] = v;
        }

      private:
        const uint8_t* end_;
    };

    GreyPixels(const uint8_t* pixels, int32_t width, int32_t skip)
        : pixels_(pixels), stride_(static_cast<ptrdiff_t>(width) + skip) {}

    Row RowEnd(int32_t row, int32_t width) const { return Row(pixels_ + row * stride_ + width); }

  private:
    const uint8_t* pixels_;
    ptrdiff_t stride_;
};

}  // namespace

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
    if (y.pointer == NULL || cr.pointer == NULL || cb.pointer == NULL) {
        SysLog(1, "%s : %s %d", METHOD, "no Y, Cr and Cb bands in layer", layer);
        return false;
    }
    BmpFileHeader fileHeader;
    BmpInfoHeader infoHeader;
    if (!FillBmpHeaders(y.width, y.height, fileHeader, infoHeader)) {
        SysLog(1, "%s : %s %d", METHOD, "image size out of range in layer", layer);
        return false;
    }

    return WriteBmpFile(*this, path, fileHeader, infoHeader, ColourPixels(y, cr, cb));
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
    if (pixels == NULL && width > 0 && height > 0) {
        SysLog(1, "%s : %s %d x %d", METHOD, "no pixels for", width, height);
        return false;
    }

    return WriteBmpFile(*this, path, fileHeader, infoHeader, GreyPixels(pixels, width, skip));
}
