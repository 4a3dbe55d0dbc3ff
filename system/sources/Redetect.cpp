#include "sources/Redetect.h"

#include "intake/FbkBandView.h"
#include "intake/LayerCheck.h"
#include "intake/OFbkImageVectorData.h"
#include "rig/sensor/FrameSynthesis.h"

namespace sources {

namespace {

// Tag row bytes 4 to 11: the frequencies of channels 4 to 7, then 0 to 3.
const int TAG_FREQUENCIES = 4;
const int TAG_CHANNEL_ORDER[8] = {4, 5, 6, 7, 0, 1, 2, 3};

size_t OffsetIn(const std::vector<uint8_t>& block, const uint8_t* pointer) {
    return static_cast<size_t>(pointer - block.data());
}

// Bytes [start, start + length) of the block.
struct Span {
    size_t start;
    size_t length;
};

bool Overlap(const Span& a, const Span& b) {
    return a.start < b.start + b.length && b.start < a.start + a.length;
}

// Whether the block has a LAYER_M and a LAYER_C of its size to detect
// colours into, and a tag row; LAYER_M's record in `middleInfo`.
bool LayersToRedetect(const OFbkImageVectorData* frame, size_t size, FbkLayerInfo* middleInfo,
                      std::string* reason) {
    if (size == 0 || !LayerFitsRegion(frame, size, LAYER_M) ||
        !LayerFitsRegion(frame, size, LAYER_C)) {
        *reason = "LAYER_M or LAYER_C does not lie inside the block";
        return false;
    }
    const FbkLayerInfo middle = ReadLayerInfo(LayerRecord(frame, LAYER_M));
    *middleInfo = middle;
    const FbkLayerInfo detection = ReadLayerInfo(LayerRecord(frame, LAYER_C));
    if (middle.format != LAYER_FORMAT_YCRCB || detection.format != LAYER_FORMAT_CDT) {
        *reason = "LAYER_M has format " + std::to_string(middle.format) + " and LAYER_C " +
                  std::to_string(detection.format) + ", not 19 and 20";
        return false;
    }
    // A layer of no pixels lies in any block, but has no colours to detect.
    if (middle.width == 0 || middle.height == 0) {
        *reason = "LAYER_M has no pixels";
        return false;
    }
    if (middle.width != detection.width || middle.height != detection.height) {
        *reason = "LAYER_C is not the size of LAYER_M";
        return false;
    }
    if (!TagRowFitsRegion(frame, size)) {
        *reason = "LAYER_H has no tag row";
        return false;
    }
    return true;
}

}  // namespace

bool RedetectBlock(const rig::sensor::ColorTable& table, std::vector<uint8_t>* block,
                   std::string* reason) {
    const OFbkImageVectorData* frame = reinterpret_cast<const OFbkImageVectorData*>(block->data());
    FbkLayerInfo middle;
    if (!LayersToRedetect(frame, block->size(), &middle, reason)) return false;
    const FbkBandView ys = BandView(frame, LAYER_M, BAND_Y);
    const FbkBandView crs = BandView(frame, LAYER_M, BAND_CR);
    const FbkBandView cbs = BandView(frame, LAYER_M, BAND_CB);
    const FbkBandView bits = BandView(frame, LAYER_C, BAND_CDT);
    const size_t tag = OffsetIn(*block, BandView(frame, LAYER_H, BAND_Y).TagRow());
    const size_t first = OffsetIn(*block, bits.pointer);
    // What is written must not be what is read, or the result would depend
    // on the order of the samples (and a second pass would differ).
    const size_t samples = static_cast<size_t>(middle.width) * static_cast<size_t>(middle.height);
    const Span read = {OffsetIn(*block, ys.pointer), 3 * samples};
    const Span detected = {first, samples};
    const Span frequencies = {tag + TAG_FREQUENCIES, 8};
    const Span records = {0, static_cast<size_t>(FBK_RECORDS_END)};
    if (Overlap(detected, read) || Overlap(frequencies, read) || Overlap(frequencies, detected) ||
        Overlap(detected, records) || Overlap(frequencies, records)) {
        *reason =
            "LAYER_C or the tag row's frequencies overlap LAYER_M, each other or the layer "
            "records";
        return false;
    }
    int64_t counts[8] = {};
    for (int32_t y = 0; y < middle.height; ++y) {
        for (int32_t x = 0; x < middle.width; ++x) {
            const size_t at = static_cast<size_t>(y) * (ys.width + ys.skip) + x;
            const uint8_t detected =
                table.Classify(ys.pointer[at], crs.pointer[at], cbs.pointer[at]);
            (*block)[first + static_cast<size_t>(y) * (bits.width + bits.skip) + x] = detected;
            for (int n = 0; n < 8; ++n) counts[n] += (detected >> n) & 1;
        }
    }
    for (int i = 0; i < 8; ++i)
        (*block)[tag + TAG_FREQUENCIES + i] = rig::sensor::ColorFrequency(
            counts[TAG_CHANNEL_ORDER[i]], static_cast<int64_t>(samples));
    return true;
}

}  // namespace sources
