// The object's image: its name in the system and the execution model it is
// written for.
#include "platform/ObjectImage.h"

#include "platform/EntryTable.h"

const ObjectImage OBJECT_IMAGE = {"vedrolux", "mCOOP", ENTRY_TABLE_PAIRS};
