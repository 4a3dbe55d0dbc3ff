// The recorder's image: its name in the system and the execution model it is
// written for.
#include "platform/ObjectImage.h"

#include "recorder/Recorder.h"

const ObjectImage OBJECT_IMAGE = {"recorder", "mCOOP", RECORDER_ENTRY_PAIRS};
