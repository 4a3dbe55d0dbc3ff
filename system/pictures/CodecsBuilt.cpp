/*
 * Tells callers that the PNG and JPEG codecs are linked in.
 */
#include "pictures/Codecs.h"

namespace pictures {

bool PngAndJpegBuilt() { return true; }

}  // namespace pictures
