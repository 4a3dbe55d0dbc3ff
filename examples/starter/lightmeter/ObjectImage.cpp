// The light meter's image: its name in the system and the execution model it
// is written for.
#include "platform/ObjectImage.h"

#include "lightmeter/LightMeter.h"

const ObjectImage OBJECT_IMAGE = {"lightmeter", "mCOOP", LIGHTMETER_ENTRY_PAIRS};
