// An object of the host itself (the service manager, a device). It gets
// its messages by selector, like a loaded object, but needs no FinishEntry.
#ifndef VEDROLUX_HOST_HOSTOBJECT_H
#define VEDROLUX_HOST_HOSTOBJECT_H

#include "platform/Types.h"

namespace host {

class HostObject {
  public:
    virtual ~HostObject() = default;
    virtual void Receive(Selector selector, const void* message) = 0;
};

}  // namespace host

#endif
