// fuzz_writers: every input is the bytes of one frame's region, and every
// file writer and the luminance reconstruction run on it directly, for every
// layer. The writers read in place and do not know the region's size, so a
// layer reaches them only when LayerFitsRegion says it lies inside the
// region, as in the frame handler; layer numbers out of range go to them
// unchecked and must be refused before anything is read.
//
// Besides memory safety (the input lies in a buffer of exactly its size),
// the target holds the check and the writers to what an independent reading
// of the records predicts: which layers fit, which writers succeed, and the
// size of every file they write.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/Bytes.h"
#include "fuzz/FuzzFiles.h"
#include "host/Console.h"
#include "host/System.h"
#include "imagefile/BmpWriter.h"
#include "imagefile/HighResolution.h"
#include "imagefile/RawLayer.h"
#include "intake/LayerCheck.h"
#include "intake/OFbkImageVectorData.h"

namespace {

typedef unsigned __int128 Wide;

int32_t Field(const uint8_t* data, int layer, int offset) {
    const uint8_t* p = data + 192 + 32 * layer + offset;
    return static_cast<int32_t>(files::LoadLittle32(p));
}

struct Layer {
    int32_t format, offset, width, height;
};

int BandsOf(int32_t format) { return format == 19 ? 3 : format == 24 ? 6 : format == 20 ? 1 : 0; }

// The layer lies inside the region as its format lays it out; an unknown
// format has no rows, except in LAYER_C, which the raw dump reads one byte
// a sample whatever its format. A layer of no pixels needs no bytes.
bool Fits(size_t size, int layer, const Layer& l) {
    if (size < 320 || l.width < 0 || l.height < 0 || l.offset < 0) return false;
    if (static_cast<size_t>(l.offset) > size) return false;
    const int bands = layer == 3 && BandsOf(l.format) == 0 ? 1 : BandsOf(l.format);
    return static_cast<Wide>(l.offset) + static_cast<Wide>(bands) * static_cast<unsigned>(l.width) *
                                             static_cast<unsigned>(l.height) <=
           size;
}

// Bytes of a 24-bit BMP file of width x height.
long long BmpSize(long long width, long long height) {
    return 54 + (3 * width + 3) / 4 * 4 * height;
}

long long FileSize(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

void Expect(bool holds, const std::string& what, int layer) {
    if (!holds) fuzzing::Broken(what + ", layer " + std::to_string(layer));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The writers' log lines go to the console of a system of the target's own.
    static host::System system;
    static const std::string dir = [] {
        system.Console().SetEcho(false);
        return fuzzing::ScratchDirectory();
    }();
    const std::string colour = dir + "/LAYER.BMP", raw = dir + "/LAYER.RAW",
                      grey = dir + "/LAYER_HR.BMP", channels = dir + "/LAYER_C";
    const OFbkImageVectorData* block = reinterpret_cast<const OFbkImageVectorData*>(data);
    BmpWriter writer;

    // Layer numbers with no record: refused without a read of the block.
    unlink(colour.c_str());
    unlink(raw.c_str());
    for (int layer : {-1, 4, INT_MIN, INT_MAX}) {
        uint8_t* image = reinterpret_cast<uint8_t*>(1);
        int32_t width = -1, height = -1;
        Expect(!LayerFitsRegion(block, size, layer), "a layer with no record fits", layer);
        Expect(!writer.SaveLayer(colour.c_str(), block, layer), "SaveLayer took it", layer);
        SaveRawLayer(raw.c_str(), block, layer);
        Expect(!ReconstructHighResolution(block, layer, &image, &width, &height) &&
                   image == nullptr && width == 0 && height == 0,
               "ReconstructHighResolution took it", layer);
    }
    Expect(FileSize(colour) < 0 && FileSize(raw) < 0, "a refused layer left a file", -1);

    for (int layer = LAYER_H; layer <= LAYER_C; ++layer) {
        const bool fits = LayerFitsRegion(block, size, layer);
        if (size < 320) {
            Expect(!fits, "a layer of a block without its records fits", layer);
            continue;
        }
        const Layer l{Field(data, layer, 0), Field(data, layer, 12), Field(data, layer, 20),
                      Field(data, layer, 24)};
        Expect(fits == Fits(size, layer, l), "LayerFitsRegion disagrees with the records", layer);
        if (!fits) continue;
        unlink(colour.c_str());
        unlink(raw.c_str());
        unlink(grey.c_str());

        const bool colourBands = layer != LAYER_C && (l.format == 19 || l.format == 24);
        const bool saved = writer.SaveLayer(colour.c_str(), block, layer);
        Expect(saved == colourBands, "SaveLayer's result", layer);
        Expect(FileSize(colour) == (saved ? BmpSize(l.width, l.height) : -1),
               "size of SaveLayer's file", layer);

        SaveRawLayer(raw.c_str(), block, layer);
        const int rawBands = layer == LAYER_C ? 1 : l.format == 19 ? 3 : l.format == 24 ? 6 : 0;
        const long long rawSize = static_cast<long long>(rawBands) * l.width * l.height;
        Expect(FileSize(raw) == (rawBands > 0 ? rawSize : -1), "size of the raw dump", layer);

        uint8_t* image = nullptr;
        int32_t width = -1, height = -1;
        const bool rebuilt =
            ReconstructHighResolution(block, layer, &image, &width, &height);
        // A layer of no pixels fits however long its other side is; twice
        // that must still be a 32-bit size.
        const bool rebuildable = layer != LAYER_C && l.format == 24 && l.width <= INT_MAX / 2 &&
                                 l.height <= INT_MAX / 2;
        Expect(rebuilt == rebuildable, "the reconstruction's result", layer);
        Expect(rebuilt ? image != nullptr && width == 2 * l.width && height == 2 * l.height
                       : image == nullptr && width == 0 && height == 0,
               "the reconstruction's image", layer);
        Expect(writer.SaveGrey(grey.c_str(), image, width, height, 0), "SaveGrey's result", layer);
        Expect(FileSize(grey) == BmpSize(width, height), "size of SaveGrey's file", layer);
        FreeHighResolution(image);

        if (layer == LAYER_C) {
            for (int bit = 0; bit < 8; ++bit)
                unlink((channels + std::to_string(bit) + ".BMP").c_str());
            const bool written = writer.SaveChannels(channels.c_str(), block);
            Expect(written == (l.format == 20), "SaveChannels' result", layer);
            for (int bit = 0; bit < 8; ++bit) {
                Expect(FileSize(channels + std::to_string(bit) + ".BMP") ==
                           (written ? BmpSize(l.width, l.height) : -1),
                       "size of channel image " + std::to_string(bit), layer);
            }
        }
    }
    return 0;
}
