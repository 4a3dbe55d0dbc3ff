// The loaded object's id in the tests that load it, in place of the host's
// 0x00000100: every byte non-zero and each one different, so that a sender
// compared with a byte left out, or read in the other byte order, is not
// taken for the object itself.
#include "host/HostIds.h"

namespace host {

const ObjectId OBJECT_ID_VEDROLUX = 0x1A2B3C4D;

}  // namespace host
