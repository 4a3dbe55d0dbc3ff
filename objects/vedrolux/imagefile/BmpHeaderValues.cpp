// The values of the two header records for an image of a given size.
#include "imagefile/BmpHeaders.h"

namespace {

// The largest value of the headers' 32-bit size fields.
const uint64_t BMP_FIELD_MAX = 0xFFFFFFFFu;

}  // namespace

int32_t BmpRowPadding(int32_t width) {
    return static_cast<int32_t>((4 - (3 * static_cast<int64_t>(width)) % 4) % 4);
}

bool FillBmpHeaders(int32_t width, int32_t height, BmpFileHeader& file, BmpInfoHeader& info) {
    if (width < 0 || height < 0) return false;
    // Worked out in 64 bits: a row of a width near 2^31 alone exceeds 32.
    const uint64_t rowSize = 3 * static_cast<uint64_t>(width) + BmpRowPadding(width);
    const uint64_t imageSize = rowSize * static_cast<uint64_t>(height);
    if (imageSize > BMP_FIELD_MAX - BMP_HEADERS_SIZE) return false;

    file.bfType[0] = 'B';
    file.bfType[1] = 'M';
    file.bfSize = BMP_HEADERS_SIZE + static_cast<uint32_t>(imageSize);
    file.bfReserved1 = 0;
    file.bfReserved2 = 0;
    file.bfOffBits = BMP_HEADERS_SIZE;

    info.biSize.Set(BMP_INFO_HEADER_SIZE);
    info.biWidth.Set(width);
    // Positive: rows are stored bottom-up.
    info.biHeight.Set(height);
    info.biPlanes.Set(1);
    info.biBitCount.Set(24);
    info.biCompression.Set(0);
    info.biSizeImage.Set(static_cast<uint32_t>(imageSize));
    info.biXPelsPerMeter.Set(BMP_PELS_PER_METER);
    info.biYPelsPerMeter.Set(BMP_PELS_PER_METER);
    info.biClrUsed.Set(0);
    info.biClrImportant.Set(0);
    return true;
}
