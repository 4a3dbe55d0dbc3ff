/*
 * Turns the bytes of frame blocks into plain descriptions, then into text or JSON. DescribeBlock
 * reads one block's layer records and tag row and copies what it finds, so a description does not
 * point into the bytes. InfoText and InfoJson both take the whole list, give each block in the
 * order it came and end with the same totals, worked out by RecordingOf, so the two forms agree on
 * gaps and lost frames. A block too short for its records is still listed, and its bytes still
 * count.
 */
#include "tools/raw/BlockInfo.h"

#include "follow/FrameLog.h"
#include "follow/FrameTag.h"
#include "intake/LayerCheck.h"
#include "intake/OFbkImageVectorData.h"

namespace raw {

namespace {

const char* const LAYER_NAMES[LAYER_COUNT] = {"LAYER_H", "LAYER_M", "LAYER_L", "LAYER_C"};

// Frame numbers missing between one block and the next, in the order the
// blocks were given (a recording's: name order).
struct Gap {
    uint32_t from;
    uint32_t to;
};

// Totals over a list of blocks; `first` and `last` mean something only once `numbered` is set.
struct Recording {
    bool numbered = false;
    uint32_t first = 0;
    uint32_t last = 0;
    std::vector<Gap> gaps;
    uint64_t lost = 0;
    uint64_t bytes = 0;
};

// Goes through the blocks once, comparing each frame number with the numbered one before it.
// Frames 5, 6, 9, 13 give first 5, last 13, the gaps 7 to 8 and 10 to 12, and 5 lost.
Recording RecordingOf(const std::vector<BlockInfo>& blocks) {
    Recording recording;
    bool previous = false;
    uint32_t before = 0;
    for (const BlockInfo& block : blocks) {
        recording.bytes += block.bytes;
        // A block without records has no number: it adds its bytes but leaves `before` as it was,
        // so a gap is measured between its numbered neighbours.
        if (!block.records) continue;
        const uint32_t number = block.frameNumber;
        if (!recording.numbered || number < recording.first) recording.first = number;
        if (!recording.numbered || number > recording.last) recording.last = number;
        recording.numbered = true;
        // The order is tested before subtracting, as unsigned numbers would wrap: 9 followed by 5
        // is no gap, nor is a number given twice.
        if (previous && number > before && number - before > 1) {
            recording.gaps.push_back({before + 1, number - 1});
            recording.lost += number - before - 1;
        }
        previous = true;
        before = number;
    }
    return recording;
}

std::string GapText(const Gap& gap) {
    return gap.from == gap.to ? std::to_string(gap.from)
                              : std::to_string(gap.from) + " to " + std::to_string(gap.to);
}

std::string Bool(bool value) { return value ? "true" : "false"; }

}  // namespace

BlockInfo DescribeBlock(const std::string& file, const std::vector<uint8_t>& bytes) {
    BlockInfo info;
    info.file = file;
    info.bytes = bytes.size();
    // Must come before the cast: past this line the header and the layer records lie in the bytes,
    // which the reads below rely on. A shorter block keeps its defaults, so it is neither accepted
    // nor tagged.
    if (bytes.size() < static_cast<size_t>(FBK_RECORDS_END)) return info;
    const OFbkImageVectorData* block = reinterpret_cast<const OFbkImageVectorData*>(bytes.data());
    info.records = true;
    info.accepted = true;
    for (int layer = 0; layer < LAYER_COUNT; ++layer) {
        const FbkLayerInfo record = ReadLayerInfo(LayerRecord(block, layer));
        LayerInfo& described = info.layers[layer];
        described.format = record.format;
        described.width = record.width;
        described.height = record.height;
        described.offset = record.dataOffset;
        const int64_t bands = LayerBandsPerRow(record.format);
        // Worked out from the record alone, in 64 bits, so it can be more than the block holds: 6
        // bands at 160 x 120 make 115200. A zero or negative side gives 0 instead of turning into
        // a huge unsigned number.
        described.bytes = record.width > 0 && record.height > 0
                              ? static_cast<uint64_t>(bands) * static_cast<uint64_t>(record.width) *
                                    static_cast<uint64_t>(record.height)
                              : 0;
        described.accepted = LayerFitsRegion(block, bytes.size(), layer);
        info.accepted = info.accepted && described.accepted;
        if (layer == LAYER_H) info.frameNumber = record.frameNumber;
    }
    follow::FrameTag tag;
    // The check runs first and keeps ReadFrameTag from blocks whose tag row lies outside them.
    if (TagRowFitsRegion(block, bytes.size()) && follow::ReadFrameTag(bytes, &tag)) {
        info.tag = true;
        info.fieldCounter = tag.fieldCounter;
    }
    info.accepted = info.accepted && info.tag;
    return info;
}

std::string InfoText(const std::vector<BlockInfo>& blocks) {
    std::string text;
    for (const BlockInfo& block : blocks) {
        text += block.file + ": ";
        if (!block.records) {
            text += std::to_string(block.bytes) + " bytes, shorter than a block's " +
                    std::to_string(FBK_RECORDS_END) + " of header and layer records, refused\n";
            continue;
        }
        text += "frame " + std::to_string(block.frameNumber) + ", " +
                (block.tag ? "field counter " + std::to_string(block.fieldCounter)
                           : std::string("no tag row")) +
                ", " + std::to_string(block.bytes) + " bytes, " +
                (block.accepted ? "accepted" : "refused") + "\n";
        for (int layer = 0; layer < LAYER_COUNT; ++layer) {
            const LayerInfo& info = block.layers[layer];
            text += std::string("  ") + LAYER_NAMES[layer] + ": format " +
                    std::to_string(info.format) + ", " + std::to_string(info.width) + " x " +
                    std::to_string(info.height) + " at offset " + std::to_string(info.offset) +
                    ", " + std::to_string(info.bytes) + " bytes" +
                    (info.accepted ? "" : ", does not lie within the block") + "\n";
        }
    }
    const Recording recording = RecordingOf(blocks);
    text += std::to_string(blocks.size()) + (blocks.size() == 1 ? " frame block" : " frame blocks");
    if (recording.numbered)
        text += ", frames " + std::to_string(recording.first) + " to " +
                std::to_string(recording.last);
    text += ", " + std::to_string(recording.lost) + " lost";
    // Gaps share one pair of brackets, as in "3 lost (7 to 8, 12)"; with no gaps no bracket is
    // opened.
    for (size_t i = 0; i < recording.gaps.size(); ++i)
        text += (i == 0 ? " (" : ", ") + GapText(recording.gaps[i]) +
                (i + 1 == recording.gaps.size() ? ")" : "");
    text += ", " + std::to_string(recording.bytes) + " bytes\n";
    return text;
}

std::string InfoJson(const std::vector<BlockInfo>& blocks) {
    std::string json = "{\"blocks\":" + std::to_string(blocks.size()) + ",\"frames\":[";
    for (size_t i = 0; i < blocks.size(); ++i) {
        const BlockInfo& block = blocks[i];
        // The std::string around the second literal makes + join strings; two bare literals could
        // not be added.
        json += (i == 0 ? "" : ",") + std::string("{\"file\":") + follow::JsonString(block.file) +
                ",\"bytes\":" + std::to_string(block.bytes) + ",\"frameNumber\":" +
                (block.records ? std::to_string(block.frameNumber) : "null") +
                ",\"fieldCounter\":" + (block.tag ? std::to_string(block.fieldCounter) : "null") +
                ",\"accepted\":" + Bool(block.accepted) + ",\"layers\":[";
        // Without records the loop does not start, and the frame has an empty `layers` array.
        for (int layer = 0; block.records && layer < LAYER_COUNT; ++layer) {
            const LayerInfo& info = block.layers[layer];
            json += (layer == 0 ? "" : ",") + std::string("{\"layer\":\"") + LAYER_NAMES[layer] +
                    "\",\"format\":" + std::to_string(info.format) +
                    ",\"width\":" + std::to_string(info.width) +
                    ",\"height\":" + std::to_string(info.height) +
                    ",\"offset\":" + std::to_string(info.offset) +
                    ",\"bytes\":" + std::to_string(info.bytes) +
                    ",\"accepted\":" + Bool(info.accepted) + "}";
        }
        json += "]}";
    }
    const Recording recording = RecordingOf(blocks);
    json += "],\"firstFrame\":" +
            (recording.numbered ? std::to_string(recording.first) : std::string("null")) +
            ",\"lastFrame\":" +
            (recording.numbered ? std::to_string(recording.last) : std::string("null")) +
            ",\"lost\":[";
    for (size_t i = 0; i < recording.gaps.size(); ++i)
        json += (i == 0 ? "" : ",") + std::string("{\"from\":") +
                std::to_string(recording.gaps[i].from) +
                ",\"to\":" + std::to_string(recording.gaps[i].to) + "}";
    json += "],\"lostFrames\":" + std::to_string(recording.lost) +
            ",\"bytes\":" + std::to_string(recording.bytes) + "}\n";
    return json;
}

}  // namespace raw
