// The object's image: its name in the system and the execution model it is
// written for.
#include "platform/ObjectImage.h"

// Eight pairs ahead of the terminator: selectors 0 to 7.
const ObjectImage OBJECT_IMAGE = {"vedrolux", "mCOOP", 8};
