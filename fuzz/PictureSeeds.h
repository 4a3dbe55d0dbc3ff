// The picture seeds of the reader targets, written into ROOT/fuzz_png,
// ROOT/fuzz_jpeg, ROOT/fuzz_ppm (PPM and PGM), ROOT/fuzz_bmp and
// ROOT/fuzz_exif (APP1 bodies) (which must exist).
#ifndef VEDROLUX_FUZZ_PICTURESEEDS_H
#define VEDROLUX_FUZZ_PICTURESEEDS_H

#include <string>

namespace fuzzing {

// False when a file cannot be written.
bool WritePictureSeeds(const std::string& root);

}  // namespace fuzzing

#endif
