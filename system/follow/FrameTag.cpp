/*
 * Reads a frame block's tag into a FrameTag and compares two field counters. ReadFrameTag checks
 * the size before it looks into the block, and StepBetween works on the counters alone, so it
 * needs no block.
 */
#include "follow/FrameTag.h"

#include "intake/FbkBandView.h"
#include "intake/LayerCheck.h"
#include "intake/OFbkImageVectorData.h"

namespace follow {

namespace {

const int64_t FIELD_COUNTER_RANGE = 65536;

}  // namespace

bool ReadFrameTag(const uint8_t* bytes, size_t size, FrameTag* tag) {
    const OFbkImageVectorData* block = reinterpret_cast<const OFbkImageVectorData*>(bytes);
    // This has to come first: the readers below follow the block's own contents. `tag` is written
    // only once both checks have passed, so a false return leaves it as it was.
    if (size == 0 || !TagRowFitsRegion(block, size)) return false;
    const FbkLayerInfo info = ReadLayerInfo(LayerRecord(block, LAYER_H));
    const FbkBandView luminance = BandView(block, LAYER_H, BAND_Y);
    if (luminance.pointer == nullptr) return false;
    tag->frameNumber = info.frameNumber;
    tag->width = info.width;
    tag->height = info.height;
    tag->fieldCounter = static_cast<uint16_t>(luminance.FieldCounter());
    for (int channel = 0; channel < 8; ++channel)
        tag->colorFreq[channel] = static_cast<uint8_t>(luminance.ColorFreq(1 << channel));
    return true;
}

FieldStep StepBetween(uint16_t previous, uint16_t current) {
    FieldStep step;
    // Adding the range keeps the dividend positive across a wrap: from 65535 to 1 gives 2 fields
    // and no drop. A step of 5 gives (5 + 1) / 2 - 1 = 2 dropped.
    step.fields =
        (static_cast<int64_t>(current) - previous + FIELD_COUNTER_RANGE) % FIELD_COUNTER_RANGE;
    step.wentBack = step.fields == 0 || step.fields > FIELD_COUNTER_RANGE / 2;
    step.dropped = step.wentBack ? 0 : (step.fields + 1) / 2 - 1;
    return step;
}

}  // namespace follow
