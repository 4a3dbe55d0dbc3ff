// The one pass every BMP writer makes: headers, then the rows bottom-up,
// each pixel streamed as it is made, so memory use does not grow with the image.
#ifndef VEDROLUX_IMAGEFILE_BMPSTREAM_H
#define VEDROLUX_IMAGEFILE_BMPSTREAM_H

#include <stddef.h>
#include <stdint.h>
#include <cstdio>

#include "imagefile/BmpHeaders.h"
#include "imagefile/BmpWriter.h"
#include "imagefile/WriterFile.h"

// Writes the file at `path`; pixel.RowEnd(row, width) gives source row `row`
// (0 is the top) as a functor whose (column, bgr) gives the three bytes, blue
// first, of the pixel `column` places before the row's end (-width is its
// first). The size is the info header's. False, logged, when the file cannot be
// opened or written.
template <typename Pixel>
bool WriteBmpFile(BmpWriter& writer, const char* path, const BmpFileHeader& fileHeader,
                  const BmpInfoHeader& infoHeader, Pixel pixel) {
    FILE* file = OpenWriterFile(path);
    if (file == NULL) return false;
    writer.WriteFileHeader(file, fileHeader);
    writer.WriteInfoHeader(file, infoHeader);

    static const uint8_t ZEROS[3] = {0, 0, 0};
    const int32_t width = infoHeader.biWidth.Get();
    const int32_t height = infoHeader.biHeight.Get();
    const int32_t padding = BmpRowPadding(width);
    // Rows go bottom-up: a positive height means the viewer flips them. Rows
    // of no pixels have no bytes (nor padding): however many, none is made.
    const int32_t rows = width > 0 ? height : 0;
    for (int32_t row = rows - 1; row >= 0; --row) {
        const typename Pixel::Row line = pixel.RowEnd(row, width);
        // Counted up to 0 from the row's end: one add and its flag close the
        // loop, with no width to hold.
        for (ptrdiff_t column = -static_cast<ptrdiff_t>(width); column != 0; ++column) {
            uint8_t bgr[3];
            line(column, bgr);
            std::fwrite(bgr, 1, 3, file);
        }
        if (padding > 0) std::fwrite(ZEROS, 1, static_cast<size_t>(padding), file);
        // A full medium will not take the rest either.
        if (std::ferror(file) != 0) break;
    }
    return CloseWriterFile(file, path);
}

#endif
