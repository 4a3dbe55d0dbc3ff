// Object identifiers of the emulated system.
#ifndef VEDROLUX_HOST_HOSTIDS_H
#define VEDROLUX_HOST_HOSTIDS_H

#include "platform/Types.h"

namespace host {

const ObjectId OBJECT_ID_SYSTEM = 0x00000001;
const ObjectId OBJECT_ID_SERVICE_MANAGER = 0x00000002;

// The system's fixed lifecycle selectors.
const Selector SELECTOR_INIT = 0;
const Selector SELECTOR_START = 1;
const Selector SELECTOR_STOP = 2;
const Selector SELECTOR_DESTROY = 3;

}  // namespace host

#endif
