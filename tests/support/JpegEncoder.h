// JPEG files written with libjpeg, for the tests and the fuzz seeds: the
// encoder's part every such file shares.
#ifndef VEDROLUX_TESTS_SUPPORT_JPEGENCODER_H
#define VEDROLUX_TESTS_SUPPORT_JPEGENCODER_H

// jpeglib.h needs FILE and size_t declared first.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include <jpeglib.h>

namespace testsupport {

using JpegSetup = std::function<void(jpeg_compress_struct* encoder)>;

// Writes a JPEG of width x height from `components` components of `space`:
// `setup` adjusts the encoder after its defaults, `after` runs once
// compression has started (to write a marker), and `row` fills each
// scanline. Either callback may be empty. "" or what went wrong.
std::string EncodeJpeg(const std::string& path, int width, int height, int components,
                       J_COLOR_SPACE space, const JpegSetup& setup, const JpegSetup& after,
                       const std::function<void(int y, uint8_t* row)>& row);

// Every component sampled once a pixel, where libjpeg's defaults halve the
// chroma.
void SampleEveryPixel(jpeg_compress_struct* encoder);

}  // namespace testsupport

#endif
