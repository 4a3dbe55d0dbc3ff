// One black-and-white image per colour detection channel bit.
#include <stddef.h>
#include <cstdio>
#include <cstring>

#include "imagefile/BmpStream.h"
#include "imagefile/BmpWriter.h"
#include "intake/FbkBandView.h"
#include "platform/Console.h"

namespace {

// 128: room for a base path of 122 characters, one digit, ".BMP" and the NUL.
const size_t CHANNEL_NAME_SIZE = 128;
const size_t CHANNEL_BASE_MAX = CHANNEL_NAME_SIZE - 1 - 4 - 1;
const int CHANNEL_BITS = 8;

// The pixels of one channel's image: white where its bit is set in BAND_CDT.
class ChannelPixels {
  public:
    class Row {
      public:
        Row(const uint8_t* end, uint8_t mask) : end_(end), mask_(mask) {}

        void operator()(ptrdiff_t column, uint8_t (&bgr)[3]) const {
            const uint8_t v = (end_[column] & mask_) != 0 ? 255 : 0;
            bgr[0] = v;
            bgr[1] = v;
            bgr[2] = v;
        }

      private:
        const uint8_t* end_;
        uint8_t mask_;
    };

    ChannelPixels(const FbkBandView& cdt, uint8_t mask)
        : samples_(cdt.pointer), stride_(static_cast<ptrdiff_t>(cdt.width) + cdt.skip), mask_(mask) {}

    Row RowEnd(int32_t row, int32_t width) const {
        return Row(samples_ + row * stride_ + width, mask_);
    }

  private:
    const uint8_t* samples_;
    ptrdiff_t stride_;
    uint8_t mask_;
};

}  // namespace

bool BmpWriter::SaveChannels(const char* basePath, const OFbkImageVectorData* data) {
    static const char* const METHOD = "BmpWriter::SaveChannels()";
    const size_t baseLength = std::strlen(basePath);
    if (baseLength > CHANNEL_BASE_MAX) {
        SysLog(1, "%s : %s %d", METHOD, "base path too long", static_cast<int>(baseLength));
        return false;
    }
    const FbkBandView cdt = BandView(data, LAYER_C, BAND_CDT);
    if (cdt.pointer == NULL) {
        SysLog(1, "%s : %s %d", METHOD, "no colour detection band in layer", LAYER_C);
        return false;
    }
    // All eight files get the same headers.
    BmpFileHeader fileHeader;
    BmpInfoHeader infoHeader;
    if (!FillBmpHeaders(cdt.width, cdt.height, fileHeader, infoHeader)) {
        SysLog(1, "%s : %s %d", METHOD, "image size out of range in layer", LAYER_C);
        return false;
    }

    for (int bit = 0; bit < CHANNEL_BITS; ++bit) {
        const uint8_t mask = static_cast<uint8_t>(1u << bit);
        char name[CHANNEL_NAME_SIZE];
        // The base path was measured: the name fits.
        std::sprintf(name, "%s%d.BMP", basePath, bit);
        // The band is read anew for every file: no copy of it is kept.
        const bool written =
            WriteBmpFile(*this, name, fileHeader, infoHeader, ChannelPixels(cdt, mask));
        // The images of the higher bits are not attempted: older ones stay.
        if (!written) return false;
    }
    return true;
}
