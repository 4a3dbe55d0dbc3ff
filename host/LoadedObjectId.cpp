// The id the system gives the loaded object. A program that links its own
// definition of OBJECT_ID_VEDROLUX never takes this file from the library.
#include "host/HostIds.h"

namespace host {

const ObjectId OBJECT_ID_VEDROLUX = 0x00000100;

}  // namespace host
