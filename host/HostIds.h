// Object identifiers of the emulated system.
#ifndef VEDROLUX_HOST_HOSTIDS_H
#define VEDROLUX_HOST_HOSTIDS_H

#include "platform/Types.h"

namespace host {

const ObjectId OBJECT_ID_SYSTEM = 0x00000001;
const ObjectId OBJECT_ID_SERVICE_MANAGER = 0x00000002;
const ObjectId OBJECT_ID_CAMERA = 0x00000010;
// The one loaded object, vedrolux: 0x00000100 (host/LoadedObjectId.cpp). A
// file of its own, so that a test program links another value in its place:
// one whose every byte is non-zero and differs, so that an object reading its
// senders with a byte left out or in the wrong order is caught.
extern const ObjectId OBJECT_ID_VEDROLUX;
// The object image the system loads: that name, that execution model.
const char* const OBJECT_NAME_VEDROLUX = "vedrolux";
const char* const EXECUTION_MODEL_COOP = "mCOOP";

// The system's fixed lifecycle selectors.
const Selector SELECTOR_INIT = 0;
const Selector SELECTOR_START = 1;
const Selector SELECTOR_STOP = 2;
const Selector SELECTOR_DESTROY = 3;

}  // namespace host

#endif
