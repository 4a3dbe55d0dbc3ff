/*
 * Finds the picture size that a headerless dump can have and decodes the dump into its bands, a
 * colour image and a luminance of twice the resolution. The size is worked out from the length
 * alone, by listing the sizes that fit and choosing among them. Decoding wraps the dump in a
 * synthetic frame block, so that the band views, the reconstruction and the tag reader can work on
 * it as on a delivered frame.
 */
#include "show/RawDump.h"

#include <cstring>

#include "files/Bytes.h"
#include "imagefile/BmpWriter.h"
#include "imagefile/HighResolution.h"
#include "intake/FbkBandView.h"
#include "intake/OFbkImageVectorData.h"
#include "rig/sensor/FrameSynthesis.h"

namespace show {

namespace {

// The data offset in a layer record is a signed 32-bit number. With the records ending at 320, the
// limit is 2147483647 - 320 = 2147483327 bytes, and this breaks the build if the header's literal
// and the block layout drift apart.
static_assert(RAW_DUMP_MAX_BYTES == INT32_MAX - FBK_RECORDS_END,
              "a dump is decoded in a block around it");

// Writes four bytes without a bounds check, so offset + 4 must lie within the vector.
void PutWord(std::vector<uint8_t>& bytes, size_t offset, int32_t value) {
    files::StoreLittle32(&bytes[offset], static_cast<uint32_t>(value));
}

std::string SizeText(RawSize size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

std::string SizeList(const std::vector<RawSize>& sizes) {
    std::string list;
    for (const RawSize& size : sizes) list += (list.empty() ? "" : ", ") + SizeText(size);
    return list;
}

}  // namespace

const char* const RAW_BAND_NAMES[RAW_BANDS] = {"Y", "Cr", "Cb", "V", "H", "D"};

std::vector<RawSize> RawSizesFitting(uint64_t length) {
    std::vector<RawSize> sizes;
    // Zero is refused here because it divides by every width and would give a height of 0.
    if (length == 0 || length % RAW_BANDS != 0) return sizes;
    const uint64_t samples = length / RAW_BANDS;
    std::string reason;
    for (int64_t width = rig::sensor::FRAME_MAX_SIDE; width >= rig::sensor::FRAME_MIN_WIDTH;
         width -= rig::sensor::FRAME_SIZE_STEP) {
        if (samples % width != 0) continue;
        const uint64_t height = samples / width;
        // The height is compared while still unsigned and 64-bit, so a huge length cannot turn
        // into a plausible height when it is narrowed.
        if (height <= static_cast<uint64_t>(rig::sensor::FRAME_MAX_SIDE) &&
            rig::sensor::CheckFrameSize(width, static_cast<int64_t>(height), &reason))
            sizes.push_back(RawSize{static_cast<int32_t>(width), static_cast<int32_t>(height)});
    }
    return sizes;
}

bool InferRawSize(uint64_t length, RawSize* size, std::string* error) {
    std::string why;
    return ChooseRawSize(length, size, &why, error);
}

bool ChooseRawSize(uint64_t length, RawSize* size, std::string* why, std::string* error) {
    const std::vector<RawSize> sizes = RawSizesFitting(length);
    if (sizes.empty()) {
        *error = std::to_string(length) +
                 " bytes fit no LAYER_H size: a dump is 6 bytes for each sample of a size whose "
                 "sides are multiples of 4, width 16 to 2048, height 4 to 2048";
        return false;
    }
    const std::string of =
        sizes.size() == 1 ? "" : " of the " + std::to_string(sizes.size()) + " that fit";
    // For a given number of samples at most one size can be 4:3, since 4k x 3k = 12k² fixes k. A
    // dump of 115200 bytes has 19200 samples, so k is 40 and the size 160 x 120, whatever other
    // sizes fit.
    std::vector<RawSize> fourByThree;
    for (const RawSize& fit : sizes)
        if (3 * static_cast<int64_t>(fit.width) == 4 * static_cast<int64_t>(fit.height))
            fourByThree.push_back(fit);
    if (fourByThree.size() == 1) {
        *size = fourByThree[0];
        // The host's camera makes 4:3 frames unless told otherwise (160 x 120).
        *why = "the one 4:3 size" + of;
        return true;
    }
    // Reached when no fitting size is 4:3; a single candidate is still unambiguous.
    if (sizes.size() == 1) {
        *size = sizes[0];
        *why = "the only size that fits";
        return true;
    }
    *error = std::to_string(length) + " bytes fit " + std::to_string(sizes.size()) +
             " sizes, none of them 4:3 (" + SizeList(sizes) + "): say which with --size WxH";
    return false;
}

namespace {

// The dump is LAYER_H's data as it lay in its frame: put back into a block
// whose other layers are empty, so the object's readers take it.
std::vector<uint8_t> BlockOfDump(const std::vector<uint8_t>& dump, RawSize size) {
    // The zero fill matters: it leaves the width and height of the other layers at 0, which is
    // what makes them empty.
    std::vector<uint8_t> bytes(FBK_RECORDS_END + dump.size(), 0);
    const size_t record = FBK_HEADER_SIZE + FBK_LAYER_INFO_SIZE * LAYER_H;
    PutWord(bytes, record + FBK_INFO_FORMAT, LAYER_FORMAT_YCRCB_DETAIL);
    PutWord(bytes, record + FBK_INFO_DATA_OFFSET, FBK_RECORDS_END);
    PutWord(bytes, record + FBK_INFO_WIDTH, size.width);
    PutWord(bytes, record + FBK_INFO_HEIGHT, size.height);
    // The other layers get a valid data offset as well, just behind the records, though they have
    // no data there.
    for (int layer = LAYER_M; layer < LAYER_COUNT; ++layer)
        PutWord(bytes, FBK_HEADER_SIZE + FBK_LAYER_INFO_SIZE * layer + FBK_INFO_DATA_OFFSET,
                FBK_RECORDS_END);
    // With an empty dump the index would be one past the end of the vector.
    if (!dump.empty()) std::memcpy(&bytes[FBK_RECORDS_END], dump.data(), dump.size());
    return bytes;
}

// The six bands of the block's LAYER_H, row by row without their skips.
void CopyBands(const OFbkImageVectorData* block, RawSize size, RawImages* images) {
    const size_t samples = static_cast<size_t>(size.width) * size.height;
    const int32_t bandNumbers[RAW_BANDS] = {BAND_Y,       BAND_CR,      BAND_CB,
                                            BAND_VDETAIL, BAND_HDETAIL, BAND_DDETAIL};
    FbkBandView views[RAW_BANDS] = {
        BandView(block, LAYER_H, bandNumbers[0]), BandView(block, LAYER_H, bandNumbers[1]),
        BandView(block, LAYER_H, bandNumbers[2]), BandView(block, LAYER_H, bandNumbers[3]),
        BandView(block, LAYER_H, bandNumbers[4]), BandView(block, LAYER_H, bandNumbers[5])};
    for (int band = 0; band < RAW_BANDS; ++band) {
        const FbkBandView& view = views[band];
        // The distance from one row of a band to its next, past the sub-rows of the other bands:
        // 960 bytes for a dump 160 wide.
        const size_t stride = static_cast<size_t>(view.width) + view.skip;
        images->bands[band].resize(samples);
        for (int32_t y = 0; y < size.height; ++y)
            std::memcpy(&images->bands[band][static_cast<size_t>(y) * size.width],
                        view.pointer + stride * y, static_cast<size_t>(size.width));
    }
}

}  // namespace

bool DecodeRawDump(const std::vector<uint8_t>& dump, RawSize size, RawImages* images,
                   std::string* error) {
    // Both sides must be positive before they are cast to unsigned for the product below.
    if (size.width <= 0 || size.height <= 0) {
        *error = "the size " + SizeText(size) + " has no samples";
        return false;
    }
    const uint64_t expected =
        static_cast<uint64_t>(RAW_BANDS) * static_cast<uint64_t>(size.width) * size.height;
    if (expected > RAW_DUMP_MAX_BYTES) {
        *error = "the size " + SizeText(size) + " is too large for a frame block";
        return false;
    }
    if (dump.size() != expected) {
        *error = std::to_string(dump.size()) + " bytes are not a dump of " + SizeText(size) +
                 ", which is 6 x " + std::to_string(size.width) + " x " +
                 std::to_string(size.height) + " = " + std::to_string(expected) + " bytes";
        return false;
    }

    const std::vector<uint8_t> bytes = BlockOfDump(dump, size);
    // The block is a view into bytes and copies nothing, so bytes must stay alive and unresized
    // until the reconstruction and the tag are done.
    const OFbkImageVectorData* block = reinterpret_cast<const OFbkImageVectorData*>(bytes.data());

    images->size = size;
    const size_t samples = static_cast<size_t>(size.width) * size.height;
    CopyBands(block, size, images);

    BmpWriter writer;
    images->colour.width = size.width;
    images->colour.height = size.height;
    images->colour.rgb.resize(3 * samples);
    for (size_t i = 0; i < samples; ++i) {
        uint8_t* rgb = &images->colour.rgb[3 * i];
        writer.YCrCbToRGB(images->bands[0][i], images->bands[1][i], images->bands[2][i], rgb[0],
                          rgb[1], rgb[2]);
    }

    uint8_t* image = nullptr;
    int32_t width = 0, height = 0;
    // On failure the size, bands and colour image are already filled in, so the caller may use
    // images only after a true result.
    if (!ReconstructHighResolution(block, LAYER_H, &image, &width, &height)) {
        *error = "the luminance of " + SizeText(size) + " cannot be rebuilt (no memory)";
        return false;
    }
    images->rebuiltWidth = width;
    images->rebuiltHeight = height;
    // The rebuilt samples are copied out before their buffer is handed back; image must not be
    // used after that.
    images->rebuilt.assign(image, image + static_cast<size_t>(width) * height);
    FreeHighResolution(image);

    // A dump without a readable tag still decodes; only tagRead tells the difference.
    images->tagRead = follow::ReadFrameTag(bytes, &images->tag);
    return true;
}

}  // namespace show
