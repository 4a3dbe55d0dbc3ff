/*
 * Drives libjpeg's compressor from its defaults to the closed file, one caller-filled scanline at
 * a time, with a ready-made setup step that turns off chroma subsampling.
 */
#include "tests/support/JpegEncoder.h"

#include <vector>

namespace testsupport {

std::string EncodeJpeg(const std::string& path, int width, int height, int components,
                       J_COLOR_SPACE space, const JpegSetup& setup, const JpegSetup& after,
                       const std::function<void(int y, uint8_t* row)>& row) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return "cannot write " + path;
    jpeg_compress_struct encoder;
    jpeg_error_mgr errors;
    // libjpeg's standard handler ends the process on a fatal error, so the returned text covers
    // only opening and closing the file.
    encoder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&encoder);
    jpeg_stdio_dest(&encoder, file);
    encoder.image_width = static_cast<JDIMENSION>(width);
    encoder.image_height = static_cast<JDIMENSION>(height);
    encoder.input_components = components;
    encoder.in_color_space = space;
    // The defaults depend on in_color_space, so that is set first; setup follows, or its changes
    // would be overwritten.
    jpeg_set_defaults(&encoder);
    if (setup) setup(&encoder);
    jpeg_start_compress(&encoder, TRUE);
    // Markers go between the start and the first scanline.
    if (after) after(&encoder);
    std::vector<uint8_t> samples(static_cast<size_t>(width) * components);
    for (int y = 0; y < height; ++y) {
        row(y, samples.data());
        JSAMPROW rows = samples.data();
        jpeg_write_scanlines(&encoder, &rows, 1);
    }
    jpeg_finish_compress(&encoder);
    jpeg_destroy_compress(&encoder);
    return std::fclose(file) == 0 ? "" : "cannot write " + path;
}

void SampleEveryPixel(jpeg_compress_struct* encoder) {
    for (int c = 0; c < encoder->num_components; ++c) {
        encoder->comp_info[c].h_samp_factor = 1;
        encoder->comp_info[c].v_samp_factor = 1;
    }
}

}  // namespace testsupport
