/*
 * Turns the bytes of a BMP file into an RGB picture, and rows of grey or RGB samples into such
 * bytes. ReadBmp24 checks the header fields, then the sides, then the room for the rows, and
 * touches the picture only after these have passed, so a refusal leaves it as it was. Both
 * directions swap between the file's blue, green, red order and RGB, and count rows padded to four
 * bytes.
 */
#include "show/BmpImage.h"

#include "files/Bytes.h"

namespace show {

namespace {

// A 14-byte file header and a 40-byte info header; checking the size against it first is what lets
// the fixed offsets be read.
const size_t HEADERS = 54;

uint32_t Le32(const std::vector<uint8_t>& bytes, size_t at) { return files::LoadLittle32(&bytes[at]); }

uint16_t Le16(const std::vector<uint8_t>& bytes, size_t at) { return files::LoadLittle16(&bytes[at]); }

}  // namespace

bool ReadBmp24(const std::vector<uint8_t>& bytes, pictures::RgbPicture* picture, std::string* error) {
    if (bytes.size() < HEADERS || bytes[0] != 'B' || bytes[1] != 'M') {
        *error = "not a BMP file";
        return false;
    }
    const uint32_t offset = Le32(bytes, 10);
    const uint32_t infoSize = Le32(bytes, 14);
    const int32_t width = static_cast<int32_t>(Le32(bytes, 18));
    const int32_t signedHeight = static_cast<int32_t>(Le32(bytes, 22));
    if (infoSize < 40 || Le16(bytes, 28) != 24 || Le32(bytes, 30) != 0) {
        *error = "not an uncompressed 24-bit BMP";
        return false;
    }
    // INT32_MIN has no positive counterpart, so it is refused before the height is negated.
    if (width < 0 || signedHeight == INT32_MIN || width > pictures::PICTURE_MAX_SIDE ||
        (signedHeight < 0 ? -signedHeight : signedHeight) > pictures::PICTURE_MAX_SIDE) {
        *error = "a BMP of " + std::to_string(width) + " x " + std::to_string(signedHeight) +
                 " pixels is out of range";
        return false;
    }
    const bool bottomUp = signedHeight > 0;
    const int32_t height = bottomUp ? signedHeight : -signedHeight;
    // Width 5 takes 15 bytes, stored as 16.
    const size_t rowSize = (3 * static_cast<size_t>(width) + 3) / 4 * 4;
    // The offset is compared with the size first, so the subtraction cannot wrap. Width 0 makes
    // rowSize 0, hence the divisor 1.
    if (offset < HEADERS || offset > bytes.size() ||
        (bytes.size() - offset) / (rowSize ? rowSize : 1) < static_cast<size_t>(height)) {
        *error = "the BMP file ends before its rows do";
        return false;
    }
    picture->width = width;
    picture->height = height;
    picture->rgb.assign(3 * static_cast<size_t>(width) * height, 0);
    for (int32_t y = 0; y < height; ++y) {
        // Of 3 rows stored bottom-up, y = 0 reads stored row 2.
        const size_t row = offset + rowSize * static_cast<size_t>(bottomUp ? height - 1 - y : y);
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* bgr = &bytes[row + 3 * static_cast<size_t>(x)];
            uint8_t* rgb = picture->Pixel(x, y);
            rgb[0] = bgr[2];
            rgb[1] = bgr[1];
            rgb[2] = bgr[0];
        }
    }
    return true;
}

std::vector<uint8_t> EncodeBmp24(const uint8_t* pixels, int32_t width, int32_t height,
                                 int channels) {
    const size_t rowSize = (3 * static_cast<size_t>(width) + 3) / 4 * 4;
    const uint32_t imageSize = static_cast<uint32_t>(rowSize * height);
    std::vector<uint8_t> bytes;
    bytes.reserve(HEADERS + imageSize);
    bytes.push_back('B');
    bytes.push_back('M');
    files::AppendLittle32(bytes, static_cast<uint32_t>(HEADERS) + imageSize);
    files::AppendLittle32(bytes, 0);
    files::AppendLittle32(bytes, static_cast<uint32_t>(HEADERS));
    files::AppendLittle32(bytes, 40);
    files::AppendLittle32(bytes, static_cast<uint32_t>(width));
    files::AppendLittle32(bytes, static_cast<uint32_t>(height));
    files::AppendLittle16(bytes, 1);
    files::AppendLittle16(bytes, 24);
    // No compression, the size of the rows, the two resolutions, and no palette entries.
    for (uint32_t field : {0u, imageSize, 2835u, 2835u, 0u, 0u}) files::AppendLittle32(bytes, field);
    // The height was written as positive, which means bottom-up, so the last row goes out first.
    for (int32_t y = height - 1; y >= 0; --y) {
        const uint8_t* row = pixels + static_cast<size_t>(y) * width * channels;
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* pixel = row + static_cast<size_t>(x) * channels;
            const uint8_t r = pixel[0];
            const uint8_t g = channels == 3 ? pixel[1] : pixel[0];
            const uint8_t b = channels == 3 ? pixel[2] : pixel[0];
            bytes.push_back(b);
            bytes.push_back(g);
            bytes.push_back(r);
        }
        for (size_t pad = 3 * static_cast<size_t>(width); pad < rowSize; ++pad) bytes.push_back(0);
    }
    return bytes;
}

}  // namespace show
