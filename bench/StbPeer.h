// stb_image_write's BMP writer as a peer of SaveLayer: it is given the whole
// RGB picture and writes it a pixel at a time (three bytes into a small
// buffer of its own, flushed to the stream with fwrite), rows bottom-up.
// Built where Debian's libstb-dev (header only) is installed.
#ifndef VEDROLUX_BENCH_STBPEER_H
#define VEDROLUX_BENCH_STBPEER_H

#include <cstdint>

namespace bench {

// Whether the bench was built with stb_image_write.h.
bool HaveStb();
// Writes `rgb` (width x height, row 0 first, R, G, B a pixel) as a 24-bit
// BMP at the host path `path`, on glibc's stream; false when it cannot.
bool StbSaveBmp(const char* path, int width, int height, const uint8_t* rgb);

}  // namespace bench

#endif
