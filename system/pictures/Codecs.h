// Whether this build reads PNG and JPEG pictures and writes PNG: the
// library links libpng and libjpeg where they are, and otherwise a backend
// whose readers and writer refuse every file with one line.
#ifndef VEDROLUX_PICTURES_CODECS_H
#define VEDROLUX_PICTURES_CODECS_H

namespace pictures {

bool PngAndJpegBuilt();

}  // namespace pictures

#endif
