// PNG files through libpng: 8-bit grey or RGB rows, top row first.
#ifndef VEDROLUX_PICTURES_PNGWRITER_H
#define VEDROLUX_PICTURES_PNGWRITER_H

#include <cstdint>
#include <string>
#include <vector>

namespace pictures {

// `channels` 1 (grey) or 3 (R, G, B); rows of width * channels bytes one
// after the other. Width and height at least 1. False with the encoder's
// reason.
bool EncodePng(const uint8_t* pixels, int32_t width, int32_t height, int channels,
               std::vector<uint8_t>* png, std::string* error);
// The same into a file; false with "PATH: reason".
bool WritePngFile(const std::string& path, const uint8_t* pixels, int32_t width, int32_t height,
                  int channels, std::string* error);

}  // namespace pictures

#endif
