/*
 * Turns a picture, frame block or raw dump and its mask into a MarkedFrame: the Y, Cr and Cb of
 * each LAYER_M sample, with a mark saying whether it is target, other or ignored. LoadMarkedFrame
 * picks a loader by the file's extension. The loaders for blocks and dumps fill the samples first,
 * because the mask's size is checked against the frame's, and then mark them from the mask at its
 * own scale. A picture is scaled together with its mask and passed through MarkPicture, which
 * synthesizes a camera frame to get the samples. The small picture sinks sit between the file
 * reader and the scaler or keeper, to note or refuse a size before any row arrives.
 */
#include "tools/cdt/MarkedFrame.h"

#include <algorithm>
#include <functional>

#include "files/FileBytes.h"
#include "intake/FbkBandView.h"
#include "intake/LayerCheck.h"
#include "intake/OFbkImageVectorData.h"
#include "rig/sensor/ColorTable.h"
#include "rig/sensor/FrameSynthesis.h"
#include "show/RawDump.h"
#include "sources/FbkFileSource.h"
#include "sources/InputKinds.h"
#include "tools/cdt/PictureFiles.h"

namespace cdt {

namespace {

// The tag row's 12 bytes cover the luminance of the first 12 LAYER_H
// samples of its last row: 6 LAYER_M samples.
const int32_t TAG_LAYER_M_SAMPLES = 6;

std::string SizeText(int64_t width, int64_t height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// Passes a picture on and notes its size as it was read.
class SizeNoting : public pictures::PictureSink {
  public:
    // The scaler behind this sink hands out only the scaled picture, so the size as read has to be
    // caught on the way. LoadPicture needs it twice: to compare the mask's size and to work out
    // where a pad's border lies. `next` is not owned and must outlive this object.
    explicit SizeNoting(pictures::PictureSink* next) : next_(next) {}
    bool Begin(int32_t width, int32_t height, std::string* error) override {
        width_ = width;
        height_ = height;
        return next_->Begin(width, height, error);
    }
    void Row(const uint8_t* rgb) override { next_->Row(rgb); }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }

  private:
    pictures::PictureSink* next_;
    int32_t width_ = 0;
    int32_t height_ = 0;
};

// The four vectors run in parallel, row by row: sample (x, y) is at y * width + x in each. Marks
// start as ignored, so a sample counts for neither side until a mask has spoken for it.
void Allocate(MarkedFrame* frame, int32_t width, int32_t height) {
    const size_t samples = static_cast<size_t>(width) * height;
    frame->width = width;
    frame->height = height;
    frame->y.assign(samples, 0);
    frame->cr.assign(samples, 0);
    frame->cb.assign(samples, 0);
    frame->marks.assign(samples, MARK_IGNORED);
}

// Marks every sample from the `factor` x `factor` mask pixels it covers.
void MarkFromMask(const pictures::RgbPicture& mask, int32_t factor, MarkedFrame* frame) {
    // The mask must be at least `factor` times the frame's width and height, as pixels are read
    // without a check here. The callers see to that by ReadLayerMask or by scaling.
    for (int32_t y = 0; y < frame->height; ++y) {
        for (int32_t x = 0; x < frame->width; ++x) {
            const Mark first = MarkOfPixel(mask.Pixel(factor * x, factor * y));
            Mark mark = first;
            // A sample gets a mark only when all its mask pixels agree. With factor 4, sixteen
            // white pixels make a target, but fifteen white and one black make it ignored, so
            // samples on an outline are not judged. The inner break leaves one loop only; the test
            // of `mark` ends the other.
            for (int32_t dy = 0; dy < factor && mark == first; ++dy)
                for (int32_t dx = 0; dx < factor; ++dx)
                    if (MarkOfPixel(mask.Pixel(factor * x + dx, factor * y + dy)) != first) {
                        mark = MARK_IGNORED;
                        break;
                    }
            frame->marks[static_cast<size_t>(y) * frame->width + x] = mark;
        }
    }
}

// Passes a picture on when its size is one `fits` allows, and refuses it
// by its size before anything is allocated for its pixels otherwise.
class SizeChecking : public pictures::PictureSink {
  public:
    // `fits` says whether a size is one to read, and why not.
    using Fits = std::function<bool(int32_t width, int32_t height, std::string* reason)>;
    SizeChecking(pictures::PictureSink* next, Fits fits) : next_(next), fits_(std::move(fits)) {}
    bool Begin(int32_t width, int32_t height, std::string* error) override {
        // The order matters: when `fits_` says no, the next sink's Begin is not called, and the
        // reason it wrote becomes the reader's error.
        return fits_(width, height, error) && next_->Begin(width, height, error);
    }
    void Row(const uint8_t* rgb) override { next_->Row(rgb); }

  private:
    pictures::PictureSink* next_;
    Fits fits_;
};

// A frame block's or raw dump's mask: LAYER_M's size (a mask pixel a
// sample), LAYER_H's or the picture's, told before the mask is decoded.
bool ReadLayerMask(const std::string& mask, MarkedFrame* frame, pictures::RgbPicture* picture,
                   int32_t* factor, std::string* error) {
    pictures::PictureKeeper keeper;
    // Runs inside ReadPictureFile below, when the mask's size is known but its rows are not yet
    // read. The frame must already have its width and height.
    SizeChecking checking(&keeper, [frame, factor](int32_t width, int32_t height,
                                                   std::string* reason) {
        // Tries factors 1, 2 and 4, and both sides must match the same one. For a LAYER_M of
        // 160x120, a mask of 320x240 sets factor 2, while 320x120 is refused.
        for (int32_t k = 1; k <= 4; k *= 2) {
            if (width == k * frame->width && height == k * frame->height) {
                *factor = k;
                return true;
            }
        }
        *reason = "the mask is " + SizeText(width, height) + ", not the size of LAYER_M of " +
                  frame->picture + " (" + SizeText(frame->width, frame->height) +
                  "), of its LAYER_H (" + SizeText(2 * frame->width, 2 * frame->height) +
                  ") or of its picture (" + SizeText(4 * frame->width, 4 * frame->height) + ")";
        return false;
    });
    if (!ReadPictureFile(mask, &checking, error)) return false;
    *picture = std::move(keeper.Picture());
    return true;
}

bool LoadPicture(const std::string& path, const std::string& maskPath, Framing size,
                 MarkedFrame* frame, std::string* error) {
    const rig::sensor::FrameSize layer = size.width > 0
                                             ? rig::sensor::FrameSize{size.width, size.height}
                                             : rig::sensor::DEFAULT_FRAME_SIZE;
    pictures::FittingScaler pictureScaler(2 * layer.width, 2 * layer.height, size.fit);
    SizeNoting pictureSize(&pictureScaler);
    // The picture has to be read before the mask, whose check below compares with the size noted
    // here.
    if (!ReadPictureFile(path, &pictureSize, error)) return false;
    // Built with the same target size and fit as the picture's scaler, so that a mask pixel lands
    // where its picture pixel does.
    pictures::FittingScaler maskScaler(2 * layer.width, 2 * layer.height, size.fit);
    SizeChecking maskSize(&maskScaler, [&pictureSize, &path](int32_t width, int32_t height,
                                                             std::string* reason) {
        // Compared as read, since after scaling both have the target size and a mask of another
        // shape would go unnoticed.
        if (width == pictureSize.Width() && height == pictureSize.Height()) return true;
        *reason = "the mask is " + SizeText(width, height) + ", its picture " + path + " is " +
                  SizeText(pictureSize.Width(), pictureSize.Height());
        return false;
    });
    if (!ReadPictureFile(maskPath, &maskSize, error)) return false;
    // A pad's border is no part of the picture: neither target nor not.
    pictures::RgbPicture& mask = maskScaler.Picture();
    const pictures::FitGeometry shown = pictures::FitPicture(pictureSize.Width(), pictureSize.Height(),
                                                     mask.width, mask.height, size.fit);
    // Greys everything outside the rectangle the picture covers. If that starts at row 80 and is
    // 320 rows high in a mask of 480, rows 0 to 79 and 400 to 479 turn grey.
    for (int32_t y = 0; y < mask.height; ++y)
        for (int32_t x = 0; x < mask.width; ++x)
            if (x < shown.targetX || x >= shown.targetX + shown.targetWidth || y < shown.targetY ||
                y >= shown.targetY + shown.targetHeight) {
                uint8_t* rgb = mask.Pixel(x, y);
                // This grey has to lie above MASK_BLACK_MAX and below MASK_WHITE_MIN for
                // MarkOfPixel to ignore it. A black border would count as samples that are not
                // target, and turn up in the scores.
                rgb[0] = rgb[1] = rgb[2] = 128;
            }
    MarkPicture(pictureScaler.Picture(), mask, frame);
    return true;
}

}  // namespace

// Both pictures must be four times LAYER_M's size either way, which LoadPicture gets by scaling to
// twice the frame size.
void MarkPicture(const pictures::RgbPicture& picture, const pictures::RgbPicture& mask,
                 MarkedFrame* frame) {
    // The camera's own frame of the picture, for its LAYER_M.
    std::vector<uint8_t> bytes;
    // A default colour table will do, as only the Y, Cr and Cb bands are read back. `bytes` holds
    // the frame that `block` and the three views point into, so it must stay unchanged until the
    // copy is done.
    rig::sensor::SynthesizeFrame(picture, rig::sensor::ColorTable(), 0, &bytes);
    const OFbkImageVectorData* block = reinterpret_cast<const OFbkImageVectorData*>(bytes.data());
    const FbkBandView ys = BandView(block, LAYER_M, BAND_Y);
    const FbkBandView crs = BandView(block, LAYER_M, BAND_CR);
    const FbkBandView cbs = BandView(block, LAYER_M, BAND_CB);
    Allocate(frame, ys.width, ys.height);
    for (int32_t y = 0; y < ys.height; ++y) {
        for (int32_t x = 0; x < ys.width; ++x) {
            const size_t i = static_cast<size_t>(y) * ys.width + x;
            // A band's rows are width + skip apart, so the skip has to be counted in; the frame's
            // own rows are packed without gaps.
            frame->y[i] = ys.pointer[y * (ys.width + ys.skip) + x];
            frame->cr[i] = crs.pointer[y * (crs.width + crs.skip) + x];
            frame->cb[i] = cbs.pointer[y * (cbs.width + cbs.skip) + x];
        }
    }
    MarkFromMask(mask, 4, frame);
}

namespace {

bool LoadBlock(const std::string& path, const std::string& maskPath, MarkedFrame* frame,
               std::string* error) {
    std::vector<uint8_t> bytes;
    // The file is checked first and then read with a bound on its size; either failure already has
    // its reason in `error`.
    if (!sources::CheckBlockFile(path, error) ||
        !files::ReadFileBytes(path, &bytes, error, sources::BlockFileBound()))
        return false;
    const OFbkImageVectorData* block = reinterpret_cast<const OFbkImageVectorData*>(bytes.data());
    // Must come before the layer's record and bands are used, since they are found through the
    // block's own contents. The test for no bytes comes first, as there would be no header to look
    // at.
    if (bytes.empty() || !LayerFitsRegion(block, bytes.size(), LAYER_M)) {
        *error = path + ": LAYER_M does not lie inside the frame block";
        return false;
    }
    const FbkLayerInfo info = ReadLayerInfo(LayerRecord(block, LAYER_M));
    // The copy below takes Y, Cr and Cb bands, so a layer in another format is refused rather than
    // read as if it had them.
    if (info.format != LAYER_FORMAT_YCRCB) {
        *error = path + ": LAYER_M has format " + std::to_string(info.format) + ", not " +
                 std::to_string(LAYER_FORMAT_YCRCB);
        return false;
    }
    if (info.width == 0 || info.height == 0) {
        *error = path + ": LAYER_M has no pixels";
        return false;
    }
    Allocate(frame, info.width, info.height);
    const FbkBandView ys = BandView(block, LAYER_M, BAND_Y);
    const FbkBandView crs = BandView(block, LAYER_M, BAND_CR);
    const FbkBandView cbs = BandView(block, LAYER_M, BAND_CB);
    for (int32_t y = 0; y < info.height; ++y) {
        for (int32_t x = 0; x < info.width; ++x) {
            const size_t i = static_cast<size_t>(y) * info.width + x;
            const size_t at = static_cast<size_t>(y) * (ys.width + ys.skip) + x;
            frame->y[i] = ys.pointer[at];
            frame->cr[i] = crs.pointer[at];
            frame->cb[i] = cbs.pointer[at];
        }
    }
    pictures::RgbPicture mask;
    int32_t factor;
    // Only possible now that Allocate has set the frame's size, which the mask's is compared with.
    if (!ReadLayerMask(maskPath, frame, &mask, &factor, error)) return false;
    MarkFromMask(mask, factor, frame);
    return true;
}

bool LoadRawDump(const std::string& path, const std::string& maskPath, Framing size,
                 MarkedFrame* frame, std::string* error) {
    std::vector<uint8_t> dump;
    static const files::FileBound dumps = {show::RAW_DUMP_MAX_BYTES,
                                           "the largest raw dump that can be decoded"};
    if (!files::ReadFileBytes(path, &dump, error, dumps)) return false;
    // For a dump the size is LAYER_H's. A given size is used as it is, and one is inferred from
    // the number of bytes only when none was given.
    show::RawSize raw = {size.width, size.height};
    if (size.width == 0 && !show::InferRawSize(dump.size(), &raw, error)) {
        *error = path + ": " + *error;
        return false;
    }
    // Widened before multiplying, so a large size cannot overflow 32 bits and match by accident.
    // The copy below indexes the dump by this size and relies on the match.
    const uint64_t expected = static_cast<uint64_t>(show::RAW_BANDS) * raw.width * raw.height;
    if (dump.size() != expected) {
        *error = path + ": " + std::to_string(dump.size()) + " bytes, not the " +
                 std::to_string(expected) + " of a LAYER_H of " + SizeText(raw.width, raw.height);
        return false;
    }
    // LAYER_M: each sample the rounded mean of a 2 x 2 block of LAYER_H.
    Allocate(frame, raw.width / 2, raw.height / 2);
    // A dump row holds the bands one after another, each raw.width bytes long, so this is the
    // distance from a byte to the one below it in the same band.
    const size_t row = static_cast<size_t>(show::RAW_BANDS) * raw.width;
    for (int32_t y = 0; y < frame->height; ++y) {
        for (int32_t x = 0; x < frame->width; ++x) {
            std::vector<uint8_t>* bands[3] = {&frame->y, &frame->cr, &frame->cb};
            for (int band = 0; band < 3; ++band) {
                // For sample (5, 3) of Cr at a width of 640, `top` is 6 rows down, then 640 bytes
                // on to the second band, then 10 more; `bottom` is the same place one row lower.
                const uint8_t* top = &dump[2 * y * row + band * raw.width + 2 * x];
                const uint8_t* bottom = top + row;
                // Adding 2 before dividing by 4 rounds to the nearest: 1, 2, 2 and 2 add up to 7,
                // and 9 / 4 gives 2 where 7 / 4 would give 1.
                const int sum = top[0] + top[1] + bottom[0] + bottom[1];
                (*bands[band])[static_cast<size_t>(y) * frame->width + x] =
                    static_cast<uint8_t>((sum + 2) / 4);
            }
        }
    }
    pictures::RgbPicture mask;
    int32_t factor;
    if (!ReadLayerMask(maskPath, frame, &mask, &factor, error)) return false;
    MarkFromMask(mask, factor, frame);
    // Has to follow MarkFromMask, which sets every mark and would undo this. The tag's bytes go
    // into the means of these samples, so their luminance is not the scene's, whatever the mask
    // says. A frame narrower than the tag stops at its own width.
    for (int32_t x = 0; x < TAG_LAYER_M_SAMPLES && x < frame->width; ++x)
        frame->marks[static_cast<size_t>(frame->height - 1) * frame->width + x] = MARK_IGNORED;
    return true;
}

}  // namespace

// All three components must pass, so a strong colour is neither white nor black: pure red has
// darkest 0 and brightest 255, and is ignored as long as MASK_WHITE_MIN is above 0 and
// MASK_BLACK_MAX below 255.
Mark MarkOfPixel(const uint8_t* rgb) {
    const int darkest = std::min(rgb[0], std::min(rgb[1], rgb[2]));
    const int brightest = std::max(rgb[0], std::max(rgb[1], rgb[2]));
    if (darkest >= MASK_WHITE_MIN) return MARK_TARGET;
    if (brightest <= MASK_BLACK_MAX) return MARK_OTHER;
    return MARK_IGNORED;
}

// Accepts the same kinds that LoadMarkedFrame has a loader for; a new kind has to be added in
// both.
bool IsMarkableInput(const std::string& path) {
    const std::string extension = LowerExtension(path);
    return IsPictureFile(path) || extension == "fbk" || extension == "raw";
}

bool LoadMarkedFrame(const std::string& picture, const std::string& mask, Framing size,
                     MarkedFrame* frame, std::string* error) {
    // Set before loading, because ReadLayerMask names frame->picture when it refuses a mask.
    frame->picture = picture;
    frame->mask = mask;
    const std::string extension = LowerExtension(picture);
    // A block gets no size passed on, as its layer record gives its own.
    if (extension == "fbk") return LoadBlock(picture, mask, frame, error);
    if (extension == "raw") return LoadRawDump(picture, mask, size, frame, error);
    if (IsPictureFile(picture)) return LoadPicture(picture, mask, size, frame, error);
    std::string pictures = sources::PictureExtensions();
    // Turns the last " or " into a comma so the list can go on: ".png or .jpg" would become ".png,
    // .jpg, .fbk or .raw". The text must contain an " or ", since replacing at npos throws.
    pictures.replace(pictures.rfind(" or "), 4, ", ");
    *error = picture + ": unknown kind of input (expected " + pictures + ", .fbk or .raw)";
    return false;
}

}  // namespace cdt
