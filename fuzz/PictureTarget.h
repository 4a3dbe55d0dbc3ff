// The body shared by the picture reader targets: the input becomes a file,
// the reader decodes it into the scaler the runner uses, and the outcome
// must be either a complete picture or one plain line naming the file.
#ifndef VEDROLUX_FUZZ_PICTURETARGET_H
#define VEDROLUX_FUZZ_PICTURETARGET_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzFiles.h"
#include "pictures/Picture.h"

namespace fuzzing {

// An odd size, smaller than most inputs' pictures and larger than some, so
// that the scaler both shrinks and enlarges.
const int32_t PICTURE_TARGET_WIDTH = 36;
const int32_t PICTURE_TARGET_HEIGHT = 21;

typedef bool (*PictureReader)(const std::string& path, pictures::PictureSink* sink, std::string* error);

inline void ReadPictureInput(PictureReader read, const char* extension, const uint8_t* data,
                             size_t size) {
    static const std::string dir = ScratchDirectory();
    const std::string path = dir + "/input" + extension;
    WriteInput(path, data, size);
    pictures::PictureScaler scaler(PICTURE_TARGET_WIDTH, PICTURE_TARGET_HEIGHT);
    std::string error;
    if (read(path, &scaler, &error)) {
        if (!scaler.Complete() || !error.empty()) Broken("a read picture is incomplete");
        if (scaler.Picture().rgb.size() != 3u * PICTURE_TARGET_WIDTH * PICTURE_TARGET_HEIGHT)
            Broken("the scaled picture has the wrong size");
        return;
    }
    // One line, naming the file first, with a reason after it.
    if (error.compare(0, path.size() + 2, path + ": ") != 0 || error.size() <= path.size() + 2 ||
        error.find('\n') != std::string::npos)
        Broken("not one plain line naming the file: '" + error + "'");
}

}  // namespace fuzzing

#endif
