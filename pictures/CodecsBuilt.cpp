#include "pictures/Codecs.h"

namespace host {

bool PngAndJpegBuilt() { return true; }

}  // namespace host
