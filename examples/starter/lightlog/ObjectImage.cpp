// The light log's image: its name in the system and its execution model.
#include "platform/ObjectImage.h"

#include "lightlog/LightLog.h"

const ObjectImage OBJECT_IMAGE = {"lightlog", "mCOOP", LIGHTLOG_ENTRY_PAIRS};
