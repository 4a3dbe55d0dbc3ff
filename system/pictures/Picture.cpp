/*
 * Checks picture sizes and takes in rows, either keeping them as they are or averaging them to a
 * fixed size. A sink gets Begin once and then its rows from the top. The scaler's Begin works out
 * the column weights; each Row is first averaged across, then added to every target row it
 * overlaps, and EmitRow writes a target row when its last share is in. A Begin that succeeds
 * starts the sink afresh.
 */
#include "pictures/Picture.h"

#include <algorithm>
#include <new>

namespace pictures {

bool CheckPictureSize(const std::string& path, int64_t width, int64_t height, std::string* error) {
    if (width < 1 || height < 1) {
        *error = path + ": picture of " + std::to_string(width) + " x " + std::to_string(height) +
                 " pixels has no area";
        return false;
    }
    if (width > PICTURE_MAX_SIDE || height > PICTURE_MAX_SIDE) {
        *error = path + ": picture of " + std::to_string(width) + " x " + std::to_string(height) +
                 " pixels is over " + std::to_string(PICTURE_MAX_SIDE) + " pixels on a side";
        return false;
    }
    // The sides are bounded first, so this product is at most 2^28 and cannot overflow. The limit
    // itself passes: 16384 x 4096 is exactly 64 M.
    if (width * height > PICTURE_MAX_PIXELS) {
        *error = path + ": picture of " + std::to_string(width) + " x " + std::to_string(height) +
                 " pixels is over " + std::to_string(PICTURE_MAX_PIXELS) + " pixels (64 M)";
        return false;
    }
    return true;
}

bool PictureKeeper::Begin(int32_t width, int32_t height, std::string* error) {
    try {
        picture_.rgb.assign(3 * static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    } catch (const std::bad_alloc&) {
        *error = "no memory for a picture of " + std::to_string(width) + " x " +
                 std::to_string(height) + " pixels";
        return false;
    }
    picture_.width = width;
    picture_.height = height;
    rows_ = 0;
    return true;
}

void PictureKeeper::Row(const uint8_t* rgb) {
    // Drops rows past the height, and any that come before a successful Begin, when the height is
    // still 0; Pixel would point outside the buffer for them.
    if (rows_ >= picture_.height) return;
    std::copy(rgb, rgb + 3 * static_cast<size_t>(picture_.width), picture_.Pixel(0, rows_));
    ++rows_;
}

PictureScaler::PictureScaler(int32_t width, int32_t height) {
    target_.width = width;
    target_.height = height;
}

bool PictureScaler::Begin(int32_t width, int32_t height, std::string* error) {
    const int64_t sw = width, dw = target_.width;
    try {
        target_.rgb.assign(3 * static_cast<size_t>(target_.width) * target_.height, 0);
        firstColumn_.assign(target_.width, 0);
        // Emptied as well as sized: the loop below appends, so weights left by an earlier Begin
        // would be counted again.
        columnWeights_.assign(target_.width, {});
        // Lengths in units of 1 / (sw * dw) of the picture's width: a source
        // column is dw long, a target column sw.
        for (int64_t x = 0; x < dw; ++x) {
            // From 5 columns to 2, a source column is 2 long and a target column 5. Target 0 spans
            // 0 to 5 and takes columns 0, 1, 2 with weights 2, 2, 1; target 1 spans 5 to 10 and
            // takes columns 2, 3, 4 with weights 1, 2, 2. Each set adds up to the source width.
            // The end is exclusive, hence end - 1.
            const int64_t begin = x * sw, end = (x + 1) * sw;
            const int64_t first = begin / dw, last = (end - 1) / dw;
            firstColumn_[x] = static_cast<int32_t>(first);
            for (int64_t i = first; i <= last; ++i) {
                const int64_t overlap = std::min(end, (i + 1) * dw) - std::max(begin, i * dw);
                columnWeights_[x].push_back(static_cast<int32_t>(overlap));
            }
        }
        scaledRow_.assign(3 * static_cast<size_t>(target_.width), 0);
        sums_.assign(3 * static_cast<size_t>(target_.width), 0);
    } catch (const std::bad_alloc&) {
        *error = "no memory to scale a picture to " + std::to_string(target_.width) + " x " +
                 std::to_string(target_.height) + " pixels";
        return false;
    }
    sourceWidth_ = width;
    sourceHeight_ = height;
    sourceRow_ = 0;
    targetRow_ = 0;
    return true;
}

void PictureScaler::Row(const uint8_t* rgb) {
    if (sourceRow_ >= sourceHeight_) return;
    for (int32_t x = 0; x < target_.width; ++x) {
        uint64_t sum[3] = {0, 0, 0};
        const uint8_t* pixel = rgb + 3 * static_cast<size_t>(firstColumn_[x]);
        for (int32_t weight : columnWeights_[x]) {
            for (int c = 0; c < 3; ++c) sum[c] += static_cast<uint64_t>(weight) * pixel[c];
            pixel += 3;
        }
        // Kept undivided, up to 255 times the source width, so that the only rounding is the one
        // in EmitRow.
        for (int c = 0; c < 3; ++c) scaledRow_[3 * static_cast<size_t>(x) + c] = sum[c];
    }
    // Heights in units of 1 / (sh * dh): a source row is dh long, a target
    // row sh. Every target row this source row reaches gets its share; those
    // that end inside it are complete.
    const int64_t sh = sourceHeight_, dh = target_.height;
    const int64_t begin = sourceRow_ * dh, end = (sourceRow_ + 1) * dh;
    // From 3 rows to 2, a source row is 2 long and a target row 3. Source row 1 spans 2 to 4: it
    // gives target row 0 its last share of 1, which completes it, and opens target row 1 with a
    // share of 1.
    while (targetRow_ < target_.height && targetRow_ * sh < end) {
        const int64_t rowBegin = targetRow_ * sh, rowEnd = (targetRow_ + 1) * sh;
        const uint64_t overlap =
            static_cast<uint64_t>(std::min(end, rowEnd) - std::max(begin, rowBegin));
        for (size_t i = 0; i < sums_.size(); ++i) sums_[i] += overlap * scaledRow_[i];
        // The target row goes on past this source row, so it stays open, with its sums, for the
        // next call.
        if (rowEnd > end) break;
        EmitRow(targetRow_);
        ++targetRow_;
    }
    ++sourceRow_;
}

void PictureScaler::EmitRow(int32_t row) {
    // A target pixel's weights add up to the source width across and the source height down, so
    // dividing by their product gives the mean; half of it added first rounds to nearest.
    const uint64_t area =
        static_cast<uint64_t>(sourceWidth_) * static_cast<uint64_t>(sourceHeight_);
    uint8_t* out = target_.Pixel(0, row);
    for (size_t i = 0; i < sums_.size(); ++i) {
        out[i] = static_cast<uint8_t>((sums_[i] + area / 2) / area);
        sums_[i] = 0;
    }
}

}  // namespace pictures
