// One layer of a frame, byte for byte, without a header.
#include "imagefile/RawLayer.h"

#include <stddef.h>
#include <stdint.h>
#include <cstdio>

#include "imagefile/WriterFile.h"
#include "platform/Console.h"

namespace {

// The block's offsets are 32-bit: no layer of it can be longer than this.
const int64_t RAW_LAYER_MAX = 0x7FFFFFFF;

}  // namespace

void SaveRawLayer(const char* path, const OFbkImageVectorData* block, int layer) {
    // Logged under the name of the main class, whose step it is.
    static const char* const METHOD = "Vedrolux::SaveRawLayer()";
    if (layer < LAYER_H || layer > LAYER_C) {
        SysLog(1, "%s : %s %d", METHOD, "no such layer", layer);
        return;
    }
    const FbkLayerInfo info = ReadLayerInfo(LayerRecord(block, layer));
    // The colour detection layer is one byte a pixel whatever its record says.
    int64_t bands = 1;
    if (layer != LAYER_C) {
        if (info.format == LAYER_FORMAT_YCRCB) {
            bands = 3;
        } else if (info.format == LAYER_FORMAT_YCRCB_DETAIL) {
            bands = 6;
        } else {
            SysLog(1, "%s : %s %d", METHOD, "no raw length for the format of layer", layer);
            return;
        }
    }
    if (info.width < 0 || info.height < 0 ||
        static_cast<int64_t>(info.width) * info.height * bands > RAW_LAYER_MAX) {
        SysLog(1, "%s : %s %d", METHOD, "layer size out of range in layer", layer);
        return;
    }
    const size_t length =
        static_cast<size_t>(static_cast<int64_t>(info.width) * info.height * bands);

    FILE* file = OpenWriterFile(path);
    if (file == NULL) return;
    std::fwrite(LayerPixels(block, layer), 1, length, file);
    CloseWriterFile(file, path);
}
