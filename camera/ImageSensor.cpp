// Opening the image sensor and installing the colour detection table.
#include "object/Vedrolux.h"

void Vedrolux::OpenPrimitive() {}

void Vedrolux::SetCdtVectorDataOfPinkBall() {}
