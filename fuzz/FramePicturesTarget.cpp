// fuzz_framepictures: vedrolux-raw's reading of a frame block, every layer
// made into pictures with the object's readers. Whatever the records say,
// nothing is read outside the block (the sanitizers watch), every picture
// holds exactly its width x height samples of its channels, and a layer is
// either shown or named as refused, never both and never neither.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzFiles.h"
#include "host/System.h"
#include "show/FramePictures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The object's readers and writers log on the console of a system: the target's own.
    static host::System system;
    const std::vector<uint8_t> block(data, data + size);
    const show::FramePictures frame = show::DecodeFrameBlock(block);
    for (const show::LayerPicture& picture : frame.pictures) {
        if (picture.width <= 0 || picture.height <= 0 ||
            (picture.channels != 1 && picture.channels != 3) ||
            picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height *
                                         static_cast<size_t>(picture.channels))
            fuzzing::Broken("picture " + picture.name + " is not its size");
    }
    for (const char* layer : {"LAYER_H", "LAYER_M", "LAYER_L", "LAYER_C"}) {
        const std::string shown = std::string(layer) + (layer[6] == 'C' ? "0.png" : ".png");
        bool pictured = false, refused = false;
        for (const show::LayerPicture& picture : frame.pictures) pictured |= picture.name == shown;
        for (const std::string& line : frame.refused)
            refused |= line.compare(0, 9, std::string(layer) + ": ") == 0 &&
                       line.find("luminance") == std::string::npos;
        if (pictured == refused) fuzzing::Broken(std::string(layer) + " shown and refused alike");
    }
    return 0;
}
